#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"

namespace Engine {

// Where engine systems plug into the frame (see Application::Frame for the order). Each is raised
// once per frame at its step; fixedStep once per fixed step, after FixedUpdate.
struct FrameHooks {
    // This frame's platform and scripted events before the game sees them; a handler may take out the
    // ones it consumes (the debug overlay keeps the clicks that land on it).
    Event<std::vector<InputEvent>&> inputArrived;
    Event<> fixedStep;      // physics step, then trigger and collision callbacks
    Event<> inputDispatch;  // UI event system, then collider pointer callbacks
    Event<> animate;        // animators, after routines and tweens
    Event<> render;         // only when the backend shows frames or a frame was asked for
    Event<> frameFinished;  // after destruction and scene unloads
    Event<bool> applicationPause;
};

}  // namespace Engine
