#pragma once

#include <memory>

#include "game_flow/BaseGameState.h"

namespace Zarvo::CoreProxy {
class IAnalyticsProxy;
}

namespace Game {

// The start of a level: numbers it, rewinds to its first sub-level and saves, sets the graph's counts
// of sub-levels and restarts for it, reports "game_start_level" and moves on.
class LevelStartState : public BaseGameState {
protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnEnter() override;

private:
    std::shared_ptr<Zarvo::CoreProxy::IAnalyticsProxy> m_analytics;
};

}  // namespace Game
