#pragma once

#include "engine/core/Event.h"

namespace Game {

// The engine's frame, physics-step and late-frame callbacks as events, so plain objects and components
// that only need a tick now and then can take part without being driven by the engine. Each event
// carries the frame time in seconds (the fixed step length for the physics step).
class IUpdateManager {
public:
    virtual ~IUpdateManager() = default;

    virtual Engine::Event<float>& EventOnFixedUpdate() = 0;
    virtual Engine::Event<float>& EventOnUpdate() = 0;
    virtual Engine::Event<float>& EventOnLateUpdate() = 0;
};

}  // namespace Game
