#pragma once

#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace Game {

// Tells when something watched on screen has held still for a few frames: the camera glides in as a
// sub-level starts, and a tester waits for the view to settle before the first touch.
class SteadyView {
public:
    static constexpr int kSteadyFrames = 6;

    // Feeds this frame's screen point; true once it has stayed within a pixel for kSteadyFrames frames.
    bool Settled(Engine::Vector2 point) {
        const bool same = m_last && std::abs(m_last->x - point.x) < 1.0f && std::abs(m_last->y - point.y) < 1.0f;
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
