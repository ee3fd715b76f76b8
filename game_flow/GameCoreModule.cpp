/*
 * Connects the level progress to two outside parties: the analytics proxy, which gets a filler
 * appended to its list on init, and the loading screen, which asks whether to stay. InjectFields
 * has to run before the rest, since the other methods use the resolved pointers without a null
 * check. The level number is read at each filler call, so events follow the progress without a new
 * registration.
 */
#include "game_flow/GameCoreModule.h"

#include <cstdint>
#include <utility>

#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/DataModel.h"
#include "game_flow/ILoadingState.h"
#include "meta/modules/ContractBindings.h"

namespace Zarvo::Meta::GameCore {

void GameCoreModule::Reflect(Engine::TypeBuilder<GameCoreModule>& builder) { builder.Base<Core::Module>(); }

void GameCoreModule::InjectFields(Engine::DiContainer& container) {
    Module::InjectFields(container);
    m_loadingState = container.Resolve<Game::ILoadingState>();
    m_analytics = container.Resolve<CoreProxy::IAnalyticsProxy>();
    m_data = container.Resolve<DataModel>();
}

void GameCoreModule::OnInit() {
    Module::OnInit();
    // The analytics proxy outlives any module, so its filler must not call into a module that is gone:
    // once this one is destroyed the filler passes the parameters on untouched.
    m_analytics->ParametersFiller().push_back(
        [self = Engine::Ref<GameCoreModule>(this)](std::optional<CoreProxy::AnalyticsParameters> parameters) {
            if (const GameCoreModule* module = self.Get()) return module->DefaultParameters(std::move(parameters));
            return parameters;
        });
}

std::optional<CoreProxy::AnalyticsParameters> GameCoreModule::DefaultParameters(
    std::optional<CoreProxy::AnalyticsParameters> parameters) const {
    // The write below needs a dictionary to exist. No parameters at level number 5 come out as the
    // single entry "level_number" = 5; parameters with other keys keep those beside it.
    if (!parameters) parameters.emplace();
    (*parameters)["level_number"] = static_cast<std::int64_t>(m_data->Data().CurrentLevelNumber);
    return parameters;
}

// Asks the loading state afresh on each call and caches nothing, so the answer changes as soon as
// that state reports completion.
bool GameCoreModule::NeedWaitLoadingScreen() { return !m_loadingState->IsComplete(); }

}  // namespace Zarvo::Meta::GameCore

ENGINE_COMPONENT(Zarvo::Meta::GameCore::GameCoreModule)
META_CONTRACTS(Zarvo::Meta::GameCore::GameCoreModule, Zarvo::Meta::Core::ILoadingWaiter)
