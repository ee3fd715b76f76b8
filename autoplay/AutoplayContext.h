#pragma once

#include <string>

namespace Game {

class IAutoplayShots;
class PointerScript;

// What a sub-level player works with each frame: the finger, the screenshots (when frames are
// rendered) and the frame's length in game time.
struct AutoplayContext {
    PointerScript& pointer;
    float deltaTime = 0.0f;
    IAutoplayShots* shots = nullptr;
    std::string shotName;  // the sub-level's part of its screenshots' names
};

}  // namespace Game
