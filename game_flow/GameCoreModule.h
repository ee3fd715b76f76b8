#pragma once

#include <memory>
#include <optional>

#include "ads/core_proxy/AnalyticsParameters.h"
#include "meta/modules/ILoadingWaiter.h"
#include "meta/modules/Module.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {
class ILoadingState;
}

namespace Zarvo::CoreProxy {
class IAnalyticsProxy;
}

namespace Zarvo::Meta::GameCore {

class DataModel;

// The module that owns the level progress. It tags every analytics event with the level being played
// and keeps the boot's loading screen up until the game flow has left its loading state.
class GameCoreModule : public Core::Module, public Core::ILoadingWaiter {
public:
    static void Reflect(Engine::TypeBuilder<GameCoreModule>& builder);

    // Adds "level_number" (the current level number) to an event's parameters, starting a dictionary
    // when the event has none and replacing a value the caller put there.
    std::optional<CoreProxy::AnalyticsParameters> DefaultParameters(std::optional<CoreProxy::AnalyticsParameters> parameters) const;

    // True until the flow has left its loading state.
    bool NeedWaitLoadingScreen() override;

protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnInit() override;

private:
    std::shared_ptr<Game::ILoadingState> m_loadingState;
    std::shared_ptr<CoreProxy::IAnalyticsProxy> m_analytics;
    std::shared_ptr<DataModel> m_data;
};

}  // namespace Zarvo::Meta::GameCore
