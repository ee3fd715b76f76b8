#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Game {

struct AutoplayContext;

// The moment a sub-level is ready to be played: its camera has stopped gliding into the view, and the
// picture of the untouched sub-level has been asked for (where pictures are taken). Players of chores
// that have no on-screen extent of their own to watch wait for this before the first touch.
class SettledView {
public:
    // Frames the main camera must hold still: long enough for a hint shown on arrival to have faded in.
    static constexpr int kSteadyFrames = 40;

    // Call once a frame before the first touch; true from the frame after the "-before" picture was
    // asked for (or, without pictures, once the camera holds still).
    bool Ready(AutoplayContext& context);
    // Asks for the "-won" picture.
    static void Won(AutoplayContext& context);

private:
    std::optional<Engine::Vector3> m_lastPosition;
    int m_steadyFrames = 0;
    bool m_shotAsked = false;
    bool m_ready = false;
};

}  // namespace Game
