/*
 * Moves the flow on by firing OnNext, either at once on entry or when the hub raises its
 * state-complete event. The handler is subscribed only between OnEnter and OnExit, so a signal
 * raised while another state is current is not remembered for this one.
 */
#include "game_flow/MenuState.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/di/DiContainer.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/GameState.h"
#include "game_flow/IStateComplete.h"
#include "meta/modules/ContractBindings.h"

namespace Game {

void MenuState::InjectFields(Engine::DiContainer& container) { m_stateComplete = container.Resolve<IStateComplete>(); }

void MenuState::OnEnter() {
    // Read on entry only: switching the menu off later does not release a state that is already
    // waiting.
    if (!m_gameConfig->ShowMenu) {
        StateMachine().SetTrigger(GameState::OnNext);
        return;
    }
    m_stateComplete->OnStateCompleteEvent().Add(this, &MenuState::OnStateComplete);
}

void MenuState::OnStateComplete() { StateMachine().SetTrigger(GameState::OnNext); }

// Removed whether or not it was added: the setting may have changed while the menu waited.
void MenuState::OnExit() { m_stateComplete->OnStateCompleteEvent().Remove(this, &MenuState::OnStateComplete); }

ENGINE_STATE_BEHAVIOUR(MenuState)

}  // namespace Game

META_CONTRACTS(Game::MenuState)
