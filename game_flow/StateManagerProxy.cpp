/*
 * Turns each call from outside the flow into a raise of the matching event, except the level-set
 * completion, which goes to one replaceable function.
 */
#include "game_flow/StateManagerProxy.h"

#include <utility>

namespace Game {

void StateManagerProxy::OnPreLoadLevelComplete() { m_onPreLoadLevelCompleteEvent.Invoke(); }
void StateManagerProxy::OnStateComplete() { m_onStateCompleteEvent.Invoke(); }
void StateManagerProxy::OnReturnToMenu() { m_onReturnToMenuEvent.Invoke(); }
void StateManagerProxy::OnLevelComplete() { m_onLevelCompleteEvent.Invoke(); }
void StateManagerProxy::OnLevelRestart() { m_onLevelRestartEvent.Invoke(); }
void StateManagerProxy::OnLevelFail() { m_onLevelFailEvent.Invoke(); }
void StateManagerProxy::OnLevelWon() { m_onLevelWonEvent.Invoke(); }

void StateManagerProxy::OnLevelSetComplete(int level) {
    // An empty std::function throws std::bad_function_call when called, hence the test.
    if (m_levelSetCompleteReceiver) m_levelSetCompleteReceiver(level);
}

void StateManagerProxy::SetLevelSetCompleteReceiver(LevelSetCompleteReceiver receiver) {
    // Replaces any earlier receiver; only one is held.
    m_levelSetCompleteReceiver = std::move(receiver);
}

}  // namespace Game

