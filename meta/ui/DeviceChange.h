#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/runtime/DeviceOrientation.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// Watches the screen size and the device orientation twice a second from the moment its object starts,
// and announces changes to everyone listening. Its state is shared by the whole program: once any
// DeviceChange object is destroyed the checking stops for good. Face up, face down and undetermined
// orientations are ignored, so laying the phone flat keeps the last real orientation.
class DeviceChange : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DeviceChange>& builder);

    static constexpr float CheckDelay = 0.5f;

    static Engine::Vector2 resolution;
    static Engine::DeviceOrientation orientation;
    static bool isAlive;
    static Engine::Event<Engine::Vector2> OnResolutionChange;
    static Engine::Event<Engine::DeviceOrientation> OnOrientationChange;

    // Back to the state at program start (tests).
    static void ResetSharedState();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine CheckForChange();
};

}  // namespace Zarvo::Meta::Core
