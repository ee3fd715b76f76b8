/*
 * Turns each frame's real delta into scaled and unscaled time and saves scaled time up for fixed
 * steps. BeginFrame fills the accumulator, TakeFixedSteps then says how many steps are due, and
 * BeginFixedStep and EndFixedStep bracket each one.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

void Clock::SetTimeScale(float scale) {
    // The negated comparison catches NaN as well as negative values; 0 is allowed and stops scaled
    // time.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        throw std::invalid_argument("Clock::SetTimeScale: time scale must be a finite value >= 0, got " +
                                    std::to_string(scale));
    }
    m_timeScale = scale;
}

void Clock::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument("Clock::SetFixedDeltaTime: step must be a finite value > 0, got " +
                                    std::to_string(seconds));
    }
    m_fixedDeltaTime = seconds;
}

void Clock::SetMaximumDeltaTime(float seconds) {
    // Infinity passes and means no cap. The value must be positive because BeginFrame uses it as
    // the upper limit of a clamp that starts at 0.
    if (!(seconds > 0.0f)) {
        throw std::invalid_argument("Clock::SetMaximumDeltaTime: must be > 0, got " + std::to_string(seconds));
    }
    m_maximumDeltaTime = seconds;
}

void Clock::BeginFrame(float unscaledDelta, double realtime) {
    // Clamped before anything is added up, so a long stall cannot release a flood of fixed steps.
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, m_maximumDeltaTime);
    ++m_frameCount;
    m_unscaledDeltaTime = unscaledDelta;
    m_deltaTime = unscaledDelta * m_timeScale;
    m_unscaledTime += unscaledDelta;
    m_time += m_deltaTime;
    m_realtime = realtime;
    m_fixedAccumulator += m_deltaTime;
}

int Clock::TakeFixedSteps() {
    // A tiny tolerance keeps 1/60 s frames from drifting into an extra or missing step over time.
    const double step = m_fixedDeltaTime;
    int steps = static_cast<int>(std::floor((m_fixedAccumulator + 1e-7) / step));
    steps = std::max(steps, 0);
    // The remainder carries over to the next frame: 0.05 s saved with a 0.02 s step gives 2 steps
    // and leaves 0.01.
    m_fixedAccumulator -= steps * step;
    // The tolerance can grant a step slightly early, which leaves a tiny negative remainder.
    if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;
    return steps;
}

void Clock::BeginFixedStep() {
    m_inFixedStep = true;
    // Advanced at the start, so code running inside the step sees the time at the step's end.
    m_fixedTime += m_fixedDeltaTime;
}

void Clock::EndFixedStep() { m_inFixedStep = false; }

}  // namespace Engine
