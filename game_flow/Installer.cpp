#include "game_flow/Installer.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/DataModel.h"
#include "game_flow/LevelResultTracker.h"
#include "game_flow/StateManagerProxy.h"

namespace Zarvo::Meta::GameCore {

void Installer::Reflect(Engine::TypeBuilder<Installer>& builder) { builder.Base<Core::ScriptableModuleInstaller>(); }

void Installer::InstallBindings(Engine::DiContainer& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindData<DataModel>();
    container
        .BindInterfacesTo<Game::StateManagerProxy, Game::IStateComplete, Game::ILevelResult, Game::ILevelExit,
                          Game::ILevelPreLoader>()
        .AsSingle();
    container.Bind<Game::LevelResultTracker>().AsSingle().NonLazy();
}

}  // namespace Zarvo::Meta::GameCore

// Registered under the module's name: other modules have an Installer of their own.
ENGINE_ASSET_AS(Zarvo::Meta::GameCore::Installer, "GameCore.Installer")
