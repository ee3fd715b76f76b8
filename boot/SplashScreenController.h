#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The animated logo shown before the loading screen. The splash animation starts on its "show" trigger,
// played at a speed that makes it last m_screenTime seconds, and is over once the animator is back in
// its state named "default".
class SplashScreenController : public Engine::Component {
public:
    static constexpr const char* kShowTrigger = "show";
    static constexpr const char* kDoneState = "default";

    static void Reflect(Engine::TypeBuilder<SplashScreenController>& builder);

    // Activates the splash object and starts the splash routine.
    void Initialize();
    // Stops the routine if it still runs and deactivates the splash object.
    void DeInitialize();
    // While the splash routine runs.
    bool IsShow() const { return m_showScreensCoroutine.IsRunning(); }

    float m_screenTime = 2.5f;
    Engine::Ref<Engine::Animator> m_animator;

private:
    Engine::Routine ShowScreens();

    Engine::RoutineHandle m_showScreensCoroutine;
};

}  // namespace Game
