/*
 * Runs one countdown: entry draws it afresh between the bounds, and each update takes off the
 * frame's time.
 */
#include "game_flow/DelayState.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "meta/modules/ContractBindings.h"

namespace Game {

void DelayState::SetDelay(float minDelay, float maxDelay) {
    m_minDelay = minDelay;
    m_maxDelay = maxDelay;
}

void DelayState::OnStateEnter(Engine::Animator& /*animator*/, const Engine::AnimatorStateInfo& /*state*/) {
    m_currentTime = Engine::Random::Shared().Range(m_minDelay, m_maxDelay);
}

void DelayState::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& /*state*/) {
    m_currentTime -= Engine::Time::deltaTime();
    // With 0.05 seconds left, a frame of 0.1 brings the count to -0.05 and sets the trigger, so a
    // wait can overrun by part of a frame.
    if (m_currentTime <= 0.0f) animator.SetTrigger(m_endDelayTriger);
}

ENGINE_STATE_BEHAVIOUR(DelayState)

}  // namespace Game

META_CONTRACTS(Game::DelayState)
