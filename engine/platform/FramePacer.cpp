/*
 * Computes each frame's game time and the sleep after its swap from timestamps the caller passes
 * in; it neither reads a clock nor sleeps itself.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

FramePacer::FramePacer(Mode mode, double period) : m_mode(mode), m_period(period) {
    if (!(period > 0.0) || !std::isfinite(period)) {
        throw std::invalid_argument("FramePacer: the frame period must be a finite number of seconds > 0, got " +
                                    std::to_string(period));
    }
}

float FramePacer::FrameDelta(double now) {
    if (m_mode == Mode::Timer) return static_cast<float>(m_period);
    const double delta = m_lastStart ? std::max(0.0, now - *m_lastStart) : m_period;
    m_lastStart = now;
    return static_cast<float>(delta);
}

double FramePacer::SleepAfterSwap(double now) {
    if (m_mode == Mode::VSync) {
        double wait = 0.0;
        if (m_lastSwap) {
            const double sinceLast = std::max(0.0, now - *m_lastSwap);
            // With a 16 ms period, a swap 2 ms after the last one waits 14 ms; one 8 ms or more
            // after it waits none.
            if (sinceLast < m_period * 0.5) wait = m_period - sinceLast;
        }
        m_lastSwap = now + wait;
        return wait;
    }
    if (!m_deadline || now > *m_deadline + m_period * 4.0) {
        m_deadline = now + m_period;
        return 0.0;
    }
    // A late frame waits 0, but the deadline still moves by one period, so the following waits
    // shorten until the loop has caught up.
    const double wait = std::max(0.0, *m_deadline - now);
    *m_deadline += m_period;
    return wait;
}

}  // namespace Engine
