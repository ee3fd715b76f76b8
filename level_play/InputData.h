#pragma once

#include "engine/core/Math.h"

namespace Game {

// A drag, in screen pixels: where the press began and where the finger is now.
struct InputData {
    Engine::Vector2 ClickPos{0.0f};
    Engine::Vector2 InputPos{0.0f};
};

}  // namespace Game
