#include "meta/assets/LoadModuleTemplateCommand.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"

namespace Zarvo::Meta::Core {

LoadModuleTemplateCommand::LoadModuleTemplateCommand(LoadingModuleConfig::AssetReferenceModule moduleRef)
    : _moduleRef(std::move(moduleRef)) {}

LoadModuleTemplateCommand::~LoadModuleTemplateCommand() = default;

void LoadModuleTemplateCommand::Inject(Engine::DiContainer& container) {
    m_assets = container.Resolve<Engine::AssetDatabase>();
    Engine::DiContainer* root = &container;
    while (Engine::DiContainer* parent = root->parent()) root = parent;
    m_project = root;
}

void LoadModuleTemplateCommand::Execute() {
    if (!m_assets || !m_project) {
        throw std::logic_error("LoadModuleTemplateCommand " + _moduleRef.guid() + ": the command was not injected");
    }
    // The load holds the command until it ends, so an owner may let go of it once it has started.
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    _moduleRef.LoadAssetAsync(*m_assets).OnCompleted(
        [self, this](const Engine::LoadHandle<Engine::PrefabAsset>& load) { OnTemplateLoaded(load); });
}

void LoadModuleTemplateCommand::OnTemplateLoaded(const Engine::LoadHandle<Engine::PrefabAsset>& load) {
    if (!load.Succeeded()) {
        Engine::Log::Error("Module template " + _moduleRef.guid() + " failed to load: " + load.error());
        OnCompleted(false);
        return;
    }
    // The copy is the project container's direct concern: its object context makes the module's container
    // as a child of it, and owns that container for as long as the copy lives.
    try {
        m_instance = Engine::Ref<Engine::GameObject>(&m_project->InstantiatePrefab(*load.asset()));
    } catch (const std::exception& e) {
        Engine::Log::Error("Module template " + _moduleRef.guid() + " failed to instantiate: " + e.what());
        OnCompleted(false);
        return;
    }
    OnCompleted(true);
}

}  // namespace Zarvo::Meta::Core
