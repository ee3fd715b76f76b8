/*
 * Polls one animator layer after each frame's updates and raises an event on the frame the named
 * state is first seen at or past the mark. The m_isFired latch holds back repeats until a poll
 * finds the condition false.
 */
#include "minigames/interactables/StateTimeEvent.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"

namespace Game {

void StateTimeEvent::Reflect(Engine::TypeBuilder<StateTimeEvent>& builder) {
    builder.Field("m_animator", &StateTimeEvent::m_animator)
        .Field("m_stateName", &StateTimeEvent::m_stateName)
        .Field("m_stateLayer", &StateTimeEvent::m_stateLayer)
        .Field("m_normalizedTime", &StateTimeEvent::m_normalizedTime)
        .Field("m_onReached", &StateTimeEvent::m_onReached);
}

void StateTimeEvent::LateUpdate() {
    const Engine::Animator* animator = m_animator.Get();
    // Returning here leaves the latch as it was, so a missing animator or an invalid layer does
    // not arm the event again.
    if (!animator || m_stateLayer < 0 || m_stateLayer >= animator->layerCount()) return;
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(m_stateLayer);
    // With a mark of 0.5, polled times of 0.4, 0.6 and 0.9 fire once, at 0.6; a later 0.1 arms it
    // again.
    const bool reached = state.IsName(m_stateName) && state.normalizedTime >= m_normalizedTime;
    if (!reached) {
        m_isFired = false;
        return;
    }
    if (m_isFired) return;
    m_isFired = true;
    if (!m_onReached.empty()) m_onReached.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::StateTimeEvent)
