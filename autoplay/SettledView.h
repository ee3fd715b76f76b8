#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Game {

struct AutoplayContext;

// The moment a sub-level is ready to be played: its camera has stopped gliding into the view (position and
// rotation held still for a number of frames), and the picture of the untouched sub-level has been asked
// for (where pictures are taken), so the first touch is never in it. Without a main camera there is no
// view to settle, only the frames to wait.
class SettledView {
public:
    // Long enough for a hint shown on the camera's arrival to have faded in.
    static constexpr int kHintFadedInFrames = 40;
    // Long enough for a hint that comes a moment after the camera to be in the picture.
    static constexpr int kHintShownFrames = 24;

    explicit SettledView(int steadyFrames = kHintFadedInFrames) : m_requiredFrames(steadyFrames) {}

    // Call once a frame before the first touch; true from the frame after the "-before" picture was
    // asked for (or, without pictures, once the camera holds still).
    bool Ready(AutoplayContext& context);
    // Asks for the "-won" picture.
    static void Won(AutoplayContext& context);

private:
    int m_requiredFrames;
    std::optional<Engine::Vector3> m_lastPosition;
    std::optional<Engine::Quaternion> m_lastRotation;
    int m_steadyFrames = 0;
    bool m_shotAsked = false;
    bool m_ready = false;
};

}  // namespace Game
