#include "boot/SplashScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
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
    while (true) {
        co_await Engine::NextFrame{};
        animator = m_animator.Get();
        if (!animator || animator->IsName(0, kDoneState)) co_return;
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::SplashScreenController)
