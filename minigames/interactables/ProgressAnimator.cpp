/*
 * While switched on, adds each frame's share of the duration to a progress value and plays the
 * animator state at that point. The frame that reaches 1 raises the completion event, and later
 * updates return early until ResetProgress.
 */
#include "minigames/interactables/ProgressAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace Game {

void ProgressAnimator::Reflect(Engine::TypeBuilder<ProgressAnimator>& builder) {
    builder.Field("m_duration", &ProgressAnimator::m_duration)
        .Field("m_stateName", &ProgressAnimator::m_stateName)
        .Field("m_stateLayer", &ProgressAnimator::m_stateLayer)
        .Field("m_animator", &ProgressAnimator::m_animator)
        .Field("m_OnCompleteEvent", &ProgressAnimator::m_OnCompleteEvent)
        .Method("SetActive", &ProgressAnimator::SetActive)
        .Method("ResetProgress", &ProgressAnimator::ResetProgress);
}

void ProgressAnimator::Update() {
    // With a duration of 5 and frames of 0.02 seconds, each frame adds 0.004, so completion takes
    // about 250 frames.
    if (!m_isWork || m_progress >= 1.0f) return;
    // A zero duration means "done at once" rather than a division by zero.
    m_progress = m_duration > 0.0f ? m_progress + Engine::Time::deltaTime() / m_duration : 1.0f;
    // The animator is optional: without one, progress still advances and completion still fires.
    if (Engine::Animator* animator = m_animator.Get()) animator->Play(m_stateName, m_stateLayer, m_progress);
    if (m_progress >= 1.0f && !m_OnCompleteEvent.empty()) m_OnCompleteEvent.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::ProgressAnimator)
