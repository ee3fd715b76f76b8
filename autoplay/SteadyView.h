#pragma once

#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace Game {

// Tells when what is watched on screen has held still for a few frames: the camera glides in as a
// sub-level starts (easing out, so its last frames move it by less than a pixel), and a tester waits for
// the view to settle before the first touch.
class SteadyView {
public:
    static constexpr int kSteadyFrames = 6;
    // Screen pixels: well under what an easing glide still moves in its last frames.
    static constexpr float kStill = 0.05f;

    // Feeds this frame's screen point; true once it has stayed within kStill for kSteadyFrames frames.
    bool Settled(Engine::Vector2 point) {
        const bool same = m_last && std::abs(m_last->x - point.x) < kStill && std::abs(m_last->y - point.y) < kStill;
        m_frames = same ? m_frames + 1 : 0;
        m_last = point;
        return m_frames >= kSteadyFrames;
    }
    void Reset() {
        m_last.reset();
        m_frames = 0;
    }

private:
    std::optional<Engine::Vector2> m_last;
    int m_frames = 0;
};

}  // namespace Game
