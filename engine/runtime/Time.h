#pragma once

#include <cstdint>

namespace Engine {

// Read access to the running Application's clock, for code that has no Clock to hand.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static std::uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace Engine
