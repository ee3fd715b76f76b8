#include "result_screen/Installer.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "result_screen/ResultArgsFactory.h"
#include "result_screen/ResultScreenData.h"

namespace Zarvo::Meta::ResultScreen {

void Installer::Reflect(Engine::TypeBuilder<Installer>& builder) { builder.Base<Core::ScriptableModuleInstaller>(); }

void Installer::InstallBindings(Engine::DiContainer& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindData<ResultScreenData>();
    container.Bind<Game::IResultArgsFactory>().To<ResultArgsFactory>().AsSingle();
}

}  // namespace Zarvo::Meta::ResultScreen

// Registered under the module's name: other modules have an Installer of their own.
ENGINE_ASSET_AS(Zarvo::Meta::ResultScreen::Installer, "ResultScreen.Installer")
