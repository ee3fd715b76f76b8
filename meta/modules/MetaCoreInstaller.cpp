/*
 * Binds what commands, storage and modules need from the project container, in one pass without
 * branches. Commands are bound through factories, so code that runs them resolves a factory and
 * creates a command for each use, while storage and the asset provider are single shared
 * instances. ModulesController resolves several of these factories when it is injected, so they
 * must be bound by then.
 */
#include "meta/modules/MetaCoreInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "meta/assets/AssetsProvider.h"
#include "meta/assets/LoadAssetsCommand.h"
#include "meta/assets/LoadModuleSceneCommand.h"
#include "meta/assets/LoadModuleTemplateCommand.h"
#include "meta/assets/LoadSceneCommand.h"
#include "meta/commands/ActionCommand.h"
#include "meta/commands/CustomMacroCommandsFactory.h"
#include "meta/commands/MacroCommandsFactory.h"
#include "meta/commands/ParallelCommand.h"
#include "meta/commands/SequenceCommand.h"
#include "meta/model/IStorage.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "meta/model/coins/CoinsAwaiter.h"
#include "meta/model/user/User.h"
#include "meta/modules/ScriptableModuleInstaller.h"
#include "meta/modules/LoadModuleByConfigCommand.h"

namespace Zarvo::Meta::Core {

void MetaCoreInstaller::InstallBindings(Engine::DiContainer& container) {
    // ModulesController asks this factory for the sequence behind its modules loader.
    container.BindFactory<MacroCommand, MacroCommandsFactory, CustomMacroCommandsFactory>();
    container.BindFactory<SequenceCommand, SequenceCommand::Factory>();
    container.BindFactory<ParallelCommand, ParallelCommand::Factory>();

    // Consumers resolve the interface and share one Storage.
    container.Bind<IStorage>().To<Storage>().AsSingle();
    ScriptableModuleInstaller::BindData<User>(container);
    container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
    container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();

    container.BindFactory<LoadSceneCommand, LoadSceneCommand::Factory>();
    container.BindFactory<LoadModuleSceneCommand, LoadModuleSceneCommand::Factory>();
    container.BindFactory<LoadModuleTemplateCommand, LoadModuleTemplateCommand::Factory>();
    // This command's own injection takes the sequence, module-scene and module-template factories
    // bound above.
    container.BindFactory<LoadModuleByConfigCommand, LoadModuleByConfigCommand::Factory>();
    // ModulesController uses it to answer for a module that is registered already.
    container.BindFactory<ActionCommand, ActionCommand::Factory>();

    container.Bind<AssetsProvider>().AsSingle();
    container.BindFactory<LoadAssetsCommand, LoadAssetsCommand::Factory>();

    // The project context brings its own bus; a container set up by hand gets one here.
    Engine::SignalBus::Install(container).DeclareSignal<CoinsAwaiter>();
}

}  // namespace Zarvo::Meta::Core
