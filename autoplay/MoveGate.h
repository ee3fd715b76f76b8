#pragma once

#include <string>

#include "autoplay/SettledView.h"

namespace Engine {
class Camera;
}

namespace Game {

struct AutoplayContext;

// When a player that makes one move at a time (a tap, a drag) may make the next one: the finger is
// free, the view has settled, the last move has had its pause to play out, and there is a camera to aim
// through. Players that hold the finger down between frames pace themselves instead.
class MoveGate {
public:
    // Call once a frame. The main camera when the next move may be made, else null; `stuck` says why
    // when the camera is what is missing.
    const Engine::Camera* Ready(AutoplayContext& context, std::string& stuck);
    // Leaves the move just made `seconds` to play out before the next.
    void Pause(float seconds) { m_coolDown = seconds; }

private:
    SettledView m_view;
    float m_coolDown = 0.0f;
};

}  // namespace Game
