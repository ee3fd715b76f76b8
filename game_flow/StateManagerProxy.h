#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/ILevelPreLoader.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/IStateComplete.h"

namespace Game {

// The one place where everything outside the game flow talks to whichever flow state is current.
// Callers raise an event here; each state subscribes on entry to the events it cares about and
// unsubscribes on exit with the same handler. Handlers run synchronously, in the order they were
// added, over the list as it was when the raise began. The hub holds no other state.
class StateManagerProxy final : public IStateComplete, public ILevelResult, public ILevelExit, public ILevelPreLoader {
public:
    // Receives the count of finished levels (the running user-acquisition tracker's OnSetCompleted).
    using LevelSetCompleteReceiver = std::function<void(int level)>;

    StateManagerProxy() = default;
    StateManagerProxy(const StateManagerProxy&) = delete;
    StateManagerProxy& operator=(const StateManagerProxy&) = delete;

    Engine::Event<>& OnPreLoadLevelCompleteEvent() override { return m_onPreLoadLevelCompleteEvent; }
    Engine::Event<>& OnStateCompleteEvent() override { return m_onStateCompleteEvent; }
    Engine::Event<>& OnReturnToMenuEvent() override { return m_onReturnToMenuEvent; }
    // Never raised; kept for subscribers of the interface.
    Engine::Event<int>& OnLevelSetCompleteEvent() override { return m_onLevelSetCompleteEvent; }
    Engine::Event<>& OnLevelCompleteEvent() override { return m_onLevelCompleteEvent; }
    Engine::Event<>& OnLevelRestartEvent() override { return m_onLevelRestartEvent; }
    Engine::Event<>& OnLevelFailEvent() override { return m_onLevelFailEvent; }
    Engine::Event<>& OnLevelWonEvent() override { return m_onLevelWonEvent; }

    void OnPreLoadLevelComplete() override;
    void OnStateComplete() override;
    void OnReturnToMenu() override;
    void OnLevelComplete() override;
    void OnLevelRestart() override;
    void OnLevelFail() override;
    void OnLevelWon() override;
    // Passes `level` to the receiver, when one is set; nothing otherwise.
    void OnLevelSetComplete(int level) override;

    // Whoever runs the user-acquisition tracker connects it here (an empty function disconnects it),
    // so the flow reaches the tracker without knowing it.
    void SetLevelSetCompleteReceiver(LevelSetCompleteReceiver receiver);

private:
    Engine::Event<> m_onPreLoadLevelCompleteEvent;
    Engine::Event<> m_onStateCompleteEvent;
    Engine::Event<> m_onReturnToMenuEvent;
    Engine::Event<int> m_onLevelSetCompleteEvent;
    Engine::Event<> m_onLevelCompleteEvent;
    Engine::Event<> m_onLevelRestartEvent;
    Engine::Event<> m_onLevelFailEvent;
    Engine::Event<> m_onLevelWonEvent;
    LevelSetCompleteReceiver m_levelSetCompleteReceiver;
};

}  // namespace Game
