#include "game_flow/StateManagerProxy.h"

#include <utility>

namespace Game {

void StateManagerProxy::Raise(const Engine::Event<>& event) {
    if (event.HasHandlers()) event.Invoke();
}

void StateManagerProxy::OnPreLoadLevelComplete() { Raise(m_onPreLoadLevelCompleteEvent); }
void StateManagerProxy::OnStateComplete() { Raise(m_onStateCompleteEvent); }
void StateManagerProxy::OnReturnToMenu() { Raise(m_onReturnToMenuEvent); }
void StateManagerProxy::OnLevelComplete() { Raise(m_onLevelCompleteEvent); }
void StateManagerProxy::OnLevelRestart() { Raise(m_onLevelRestartEvent); }
void StateManagerProxy::OnLevelFail() { Raise(m_onLevelFailEvent); }

void StateManagerProxy::OnLevelSetComplete(int level) {
    if (m_levelSetCompleteReceiver) m_levelSetCompleteReceiver(level);
}

void StateManagerProxy::SetLevelSetCompleteReceiver(LevelSetCompleteReceiver receiver) {
    m_levelSetCompleteReceiver = std::move(receiver);
}

}  // namespace Game

