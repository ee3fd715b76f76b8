#pragma once

#include <cstdint>

namespace Engine {

// The frame clock the Application advances once per frame. Game time is scaled by timeScale; the
// unscaled and real-time readings are not. Inside a fixed step, deltaTime() answers the fixed step.
class Clock {
public:
    float deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float unscaledDeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_unscaledDeltaTime; }
    double time() const { return m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    double fixedTime() const { return m_fixedTime; }
    double realtimeSinceStartup() const { return m_realtime; }
    // Number of frames begun so far: 0 before the first frame, 1 during it.
    std::uint64_t frameCount() const { return m_frameCount; }

    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);  // negative values are refused

    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    // Frames per second the game asks the platform for; -1 leaves the pace to the platform (its
    // refresh rate or fixed step).
    int targetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
    void SetFixedDeltaTime(float seconds);

    // A long hitch (a breakpoint, a load) is clamped to this so the game does not leap ahead.
    float maximumDeltaTime() const { return m_maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds);

    bool inFixedStep() const { return m_inFixedStep; }

    // Driven by the Application.
    void BeginFrame(float unscaledDelta, double realtime);
    // How many fixed steps the time accumulated so far needs; consumes them.
    int TakeFixedSteps();
    void BeginFixedStep();
    void EndFixedStep();

private:
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedTime = 0.0;
    double m_fixedAccumulator = 0.0;
    double m_realtime = 0.0;
    std::uint64_t m_frameCount = 0;
    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = 0.02f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    bool m_inFixedStep = false;
    int m_targetFrameRate = -1;
};

}  // namespace Engine
