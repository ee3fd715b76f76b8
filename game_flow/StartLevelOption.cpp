/*
 * Applies the boot settings during injection: it can turn the menu off in the shared config and
 * write a start level into the player's progress, which it then saves.
 */
#include "game_flow/StartLevelOption.h"

#include <memory>
#include <string>

#include "game_flow/BootSettings.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"

namespace Game {

void StartLevelOption::Reflect(Engine::TypeBuilder<StartLevelOption>& builder) { (void)builder; }

void StartLevelOption::Inject(Engine::DiContainer& container) {
    const std::shared_ptr<BootSettings> settings = container.TryResolve<BootSettings>();
    if (settings && settings->skipMenu) container.Resolve<Zarvo::Meta::GameCore::GameCoreConfig>()->ShowMenu = false;
    // Tested after the menu switch, so skipMenu also works without a start level.
    if (!settings || settings->startLevel < 1) return;
    auto data = container.Resolve<Zarvo::Meta::GameCore::DataModel>();
    // Start levels count from 1 and the index from 0: startLevel 3 stores 2.
    data->Data().CurrentLevelIndex.SetValue(settings->startLevel - 1);
    data->Save();
    Engine::Log::Info("Starting at level " + std::to_string(settings->startLevel));
}

}  // namespace Game

ENGINE_COMPONENT(Game::StartLevelOption)
