/*
 * Turns the three hub events that can follow a failure into triggers on the flow's state graph. It
 * listens from entry to exit and uses up one restart on entry, keeping the count in the state
 * machine's integer parameter and not in this object.
 */
#include "game_flow/LevelFailState.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/di/DiContainer.h"
#include "game_flow/GameState.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/IStateComplete.h"
#include "meta/modules/ContractBindings.h"

namespace Game {

void LevelFailState::InjectFields(Engine::DiContainer& container) {
    m_levelExit = container.Resolve<ILevelExit>();
    m_levelResult = container.Resolve<ILevelResult>();
    m_stateComplete = container.Resolve<IStateComplete>();
}

void LevelFailState::OnEnter() {
    m_levelExit->OnReturnToMenuEvent().Add(this, &LevelFailState::OnReturnToMenu);
    m_levelResult->OnLevelRestartEvent().Add(this, &LevelFailState::OnLevelRestart);
    m_stateComplete->OnStateCompleteEvent().Add(this, &LevelFailState::OnStateComplete);
    m_sounds.Play("SfxFail");

    Engine::Animator& stateMachine = StateMachine();
    const int restarts = stateMachine.GetInteger(GameState::Parameters.Restarts);
    // The count stops at zero: 2 becomes 1, 1 becomes 0, and 0 stays 0. The handlers below do not
    // read it.
    if (restarts > 0) stateMachine.SetInteger(GameState::Parameters.Restarts, restarts - 1);
}

// No panel has to close first, so each handler sets its trigger at once, unlike
// LevelCompleteState.
void LevelFailState::OnStateComplete() { StateMachine().SetTrigger(GameState::OnNext); }
void LevelFailState::OnLevelRestart() { StateMachine().SetTrigger(GameState::OnLevelRestart); }
void LevelFailState::OnReturnToMenu() { StateMachine().SetTrigger(GameState::ToMenu); }

void LevelFailState::OnExit() {
    // Every Add in OnEnter needs its Remove here. LevelCompleteState listens to the same hub
    // events, so a handler left behind would set triggers while another state is current.
    m_stateComplete->OnStateCompleteEvent().Remove(this, &LevelFailState::OnStateComplete);
    m_levelResult->OnLevelRestartEvent().Remove(this, &LevelFailState::OnLevelRestart);
    m_levelExit->OnReturnToMenuEvent().Remove(this, &LevelFailState::OnReturnToMenu);
}

ENGINE_STATE_BEHAVIOUR(LevelFailState)

}  // namespace Game

META_CONTRACTS(Game::LevelFailState)
