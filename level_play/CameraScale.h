#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Widens the vertical field of view on narrower screens so the same horizontal extent stays visible
// on every phone: fov (degrees) = _horizontalResolution / aspect / _ppu.
class CameraScale : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<CameraScale>& builder);

    // The vertical field of view for a screen of the given size; nullopt when a size or _ppu is not
    // above 0, or the answer is not a usable angle (0 to 180 degrees, both excluded).
    std::optional<float> FieldOfViewFor(int screenWidth, int screenHeight) const;
    void Apply();

    std::vector<Engine::Ref<Engine::Camera>> _targetCameras;
    int _ppu = 20;
    int _horizontalResolution = 1080;

protected:
    void Awake() override;
    // Stands in for the per-GUI-pass refresh: once a frame, after every Update.
    void LateUpdate() override;
};

}  // namespace Game
