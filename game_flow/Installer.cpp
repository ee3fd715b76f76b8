#include "game_flow/Installer.h"

#include "ads/ua/UAEventsController.h"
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
        .FromMethod([](Engine::DiContainer&) {
            auto hub = std::make_shared<Game::StateManagerProxy>();
            // Finished levels reach the acquisition tracker of the ads module, when one runs.
            hub->SetLevelSetCompleteReceiver([](int level) {
                if (Zarvo::Ads::UAEventsController* tracker = Zarvo::Ads::UAEventsController::Instance()) {
                    tracker->OnSetCompleted(level);
                }
            });
            return hub;
        })
        .AsSingle();
    container.Bind<Game::LevelResultTracker>().AsSingle().NonLazy();
}

}  // namespace Zarvo::Meta::GameCore

// Registered under the module's name: other modules have an Installer of their own.
ENGINE_ASSET_AS(Zarvo::Meta::GameCore::Installer, "GameCore.Installer")
