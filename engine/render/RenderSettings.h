#pragma once

#include <memory>

namespace Engine {

class Material;

// Scene-wide render state that is not a shader input: the skybox. Process-wide like the global shader
// state, since one scene's look is on screen at a time; the last writer wins.
class RenderSettings {
public:
    // Cameras clearing with CameraClearFlags::Skybox fill the background from it: this renderer's sky is
    // a flat colour, the material's "_Tint" (else its "_Color"). Null: they clear to their own colour.
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
};

}  // namespace Engine
