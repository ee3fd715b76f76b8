#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace Game {

// Small vector helpers the chores share.
class VectorsExtensions {
public:
    // Both components made non-negative.
    static Engine::Vector2 Abs(Engine::Vector2 vector) { return {std::fabs(vector.x), std::fabs(vector.y)}; }
};

}  // namespace Game
