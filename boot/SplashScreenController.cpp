#include "boot/SplashScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace Game {

void SplashScreenController::Reflect(Engine::TypeBuilder<SplashScreenController>& builder) {
    builder.Field("m_screenTime", &SplashScreenController::m_screenTime)
        .Field("m_animator", &SplashScreenController::m_animator);
}

void SplashScreenController::Initialize() {
    gameObject().SetActive(true);
    m_showScreensCoroutine = StartRoutine(ShowScreens());
}

void SplashScreenController::DeInitialize() {
    StopRoutine(m_showScreensCoroutine);
    gameObject().SetActive(false);
}

Engine::Routine SplashScreenController::ShowScreens() {
    Engine::Animator* animator = m_animator.Get();
    if (!animator) {
        // A splash without its animation would never end; show nothing rather than hang the boot.
        Engine::Log::Warning("SplashScreenController on '" + gameObject().name() + "' has no m_animator; splash skipped");
        co_return;
    }
    // A zero or negative screen time cannot be a playback speed; play the clip as authored.
    animator->SetSpeed(m_screenTime > 0.0f ? 1.0f / m_screenTime : 1.0f);
    animator->SetTrigger(kShowTrigger);
    // An animator that has just been switched on spends its first evaluation entering its default state,
    // so the splash is over only once it has left "default" and come back. One that never leaves it (no
    // transition on the trigger) ends the splash after its screen time rather than never.
    bool left = false;
    float waited = 0.0f;
    while (true) {
        co_await Engine::NextFrame{};
        animator = m_animator.Get();
        if (!animator) co_return;
        if (!animator->IsName(0, kDoneState)) {
            left = true;
            continue;
        }
        if (left) co_return;
        waited += Engine::Time::unscaledDeltaTime();
        if (waited > m_screenTime) {
            Engine::Log::Warning("The splash animation on '" + gameObject().name() + "' never left its state \"" +
                                 kDoneState + "\"; splash ended after " + std::to_string(m_screenTime) + " s");
            co_return;
        }
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::SplashScreenController)
