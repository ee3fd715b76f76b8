#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Game {

struct AutoplayContext;

// Holds a player back until the view has settled (the camera glides in as a sub-level starts) and,
// when pictures are taken, until the "-before" picture has been asked for, so the first touch is never
// in it. Players that call it get their pictures of a sub-level kind like the cleaning ones.
class ShotGate {
public:
    // Frames the main camera must hold still: long enough for a hint that comes a moment after the
    // camera to be in the picture.
    static constexpr int kSteadyFrames = 24;

    // True from the frame after the view held still and the picture was asked for.
    bool Ready(AutoplayContext& context);
    // The "-won" picture.
    static void Won(AutoplayContext& context);

private:
    std::optional<Engine::Vector3> m_lastPosition;
    std::optional<Engine::Quaternion> m_lastRotation;
    int m_steadyFrames = 0;
    bool m_shotAsked = false;
    bool m_open = false;
};

}  // namespace Game
