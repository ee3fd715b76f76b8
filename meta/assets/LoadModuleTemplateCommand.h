#pragma once

#include <memory>

#include "engine/assets/LoadHandle.h"
#include "engine/di/Factory.h"
#include "meta/commands/AbstractCommand.h"
#include "meta/modules/LoadingModuleConfig.h"

namespace Engine {
class AssetDatabase;
class DiContainer;
class PrefabAsset;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// Loads a module template and instantiates it under the project container. The template's root carries
// a GameObjectContext with a TemplateModuleInstaller, so the copy gets its own module container (a child
// of the project container) in which the module binding pass binds the module's parts before they are
// injected; the module then registers itself.
//
// Completes with true once the copy exists, with false (and an error line naming the template) when the
// template does not load or cannot be instantiated; nothing of a failed copy is left.
class LoadModuleTemplateCommand : public AbstractCommand {
public:
    class Factory;

    explicit LoadModuleTemplateCommand(LoadingModuleConfig::AssetReferenceModule moduleRef);
    ~LoadModuleTemplateCommand() override;

    // Takes the container's asset database and the project container (the root of its container tree).
    void Inject(Engine::DiContainer& container);
    void Execute() override;

    // The copy's root once the command has succeeded.
    Engine::GameObject* Instance() const { return m_instance.Get(); }

private:
    void OnTemplateLoaded(const Engine::LoadHandle<Engine::PrefabAsset>& load);

    LoadingModuleConfig::AssetReferenceModule _moduleRef;
    std::shared_ptr<Engine::AssetDatabase> m_assets;
    Engine::DiContainer* m_project = nullptr;
    Engine::Ref<Engine::GameObject> m_instance;
};

// Create(reference) -> a new LoadModuleTemplateCommand.
class LoadModuleTemplateCommand::Factory
    : public Engine::Factory<LoadModuleTemplateCommand, LoadingModuleConfig::AssetReferenceModule> {
public:
    using Engine::Factory<LoadModuleTemplateCommand, LoadingModuleConfig::AssetReferenceModule>::Factory;
};

}  // namespace Zarvo::Meta::Core
