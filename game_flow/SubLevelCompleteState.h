#pragma once

#include <memory>

#include "game_flow/BaseGameState.h"

namespace Zarvo::CoreProxy {
class IAnalyticsProxy;
}
namespace Zarvo::Meta::Core {
class UIManager;
}

namespace Game {

// Between a won sub-level and what follows it: covers the screen with the fade panel when the
// sub-level asks for it (moving on once the panel is shown), and reports "game_complete_level" after
// the level's last sub-level.
class SubLevelCompleteState : public BaseGameState {
protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnEnter() override;

private:
    std::shared_ptr<Zarvo::Meta::Core::UIManager> m_uiManager;
    std::shared_ptr<Zarvo::CoreProxy::IAnalyticsProxy> m_analytics;
};

}  // namespace Game
