/*
 * Forwards each call to the clock of the Application current at that moment and keeps no time
 * state of its own. There is no null test or fallback here, so a current Application is a
 * precondition of every call.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Application.h"

namespace Engine {

float Time::deltaTime() { return Application::Current().clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Application::Current().clock().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Application::Current().clock().fixedDeltaTime(); }
double Time::time() { return Application::Current().clock().time(); }
double Time::unscaledTime() { return Application::Current().clock().unscaledTime(); }
double Time::realtimeSinceStartup() { return Application::Current().clock().realtimeSinceStartup(); }
std::uint64_t Time::frameCount() { return Application::Current().clock().frameCount(); }
float Time::timeScale() { return Application::Current().clock().timeScale(); }
// Writes to the Application's own clock, so whoever reads that clock sees the new scale, not just
// callers of this class.
void Time::SetTimeScale(float scale) { Application::Current().clock().SetTimeScale(scale); }
int Time::targetFrameRate() { return Application::Current().clock().targetFrameRate(); }
void Time::SetTargetFrameRate(int framesPerSecond) { Application::Current().clock().SetTargetFrameRate(framesPerSecond); }

}  // namespace Engine
