#pragma once

#include "engine/core/Event.h"

namespace Game {

// How a sub-level, the panels and the debug tools report the outcome of play. The playable sub-level
// calls OnLevelComplete() when it is won.
class ILevelResult {
public:
    virtual ~ILevelResult() = default;
    virtual Engine::Event<int>& OnLevelSetCompleteEvent() = 0;
    virtual Engine::Event<>& OnLevelCompleteEvent() = 0;
    virtual Engine::Event<>& OnLevelRestartEvent() = 0;
    virtual Engine::Event<>& OnLevelFailEvent() = 0;
    // Raised the moment a sub-level's goal is reached, before its celebration; OnLevelComplete follows
    // once the celebration is over.
    virtual Engine::Event<>& OnLevelWonEvent() = 0;
    virtual void OnLevelComplete() = 0;
    virtual void OnLevelWon() = 0;
    virtual void OnLevelRestart() = 0;
    virtual void OnLevelFail() = 0;
    // Hands the number of finished levels to the user-acquisition tracker; raises no event.
    virtual void OnLevelSetComplete(int level) = 0;
};

}  // namespace Game
