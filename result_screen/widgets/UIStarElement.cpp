/*
 * Plays a star's states by firing named animator triggers, at once or after a delay kept in a
 * routine. Without an animator the triggers do nothing.
 */
#include "result_screen/widgets/UIStarElement.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::ResultScreen {

void UIStarElement::Reflect(Engine::TypeBuilder<UIStarElement>& builder) {
    builder.Base<ViewElement>().Field("m_starAnimator", &UIStarElement::m_starAnimator);
}

void UIStarElement::SetTrigger(const char* trigger) {
    if (Engine::Animator* animator = m_starAnimator.Get()) animator->SetTrigger(trigger);
}

void UIStarElement::Show(float delay) {
    // Stops a waiting show even when the new one is immediate, so the old one cannot fire the
    // trigger a second time later.
    StopRoutine(m_showRoutine);
    if (delay <= 0.0f) {
        SetTrigger(kShow);
        return;
    }
    m_showRoutine = StartRoutine(DelayedShow(delay));
}

Engine::Routine UIStarElement::DelayedShow(float delay) {
    co_await Engine::WaitSeconds{delay};
    SetTrigger(kShow);
}

void UIStarElement::ShowForce() { SetTrigger(kShowForce); }
void UIStarElement::HideForce() { SetTrigger(kHideForce); }

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::UIStarElement)
