/*
 * Loads one module as its config describes, either from a template or from a list of scenes.
 * Execute puts the matching load commands into a sequence, runs it and passes its result on as
 * this command's own. Inject has to come before Execute unless the start-up check skips the load.
 */
#include "meta/modules/LoadModuleByConfigCommand.h"

#include <stdexcept>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "meta/modules/LoadingModuleConfig.h"

namespace Zarvo::Meta::Core {

// A null config is refused here, so Execute can use m_config without checking it.
LoadModuleByConfigCommand::LoadModuleByConfigCommand(std::shared_ptr<LoadingModuleConfig> config, bool onStart)
    : m_config(std::move(config)), m_onStart(onStart) {
    if (!m_config) throw std::invalid_argument("LoadModuleByConfigCommand: no loading config given");
}

LoadModuleByConfigCommand::~LoadModuleByConfigCommand() = default;

void LoadModuleByConfigCommand::Inject(Engine::DiContainer& container) {
    m_sequenceFactory = container.Resolve<SequenceCommand::Factory>();
    m_loadModuleSceneFactory = container.Resolve<LoadModuleSceneCommand::Factory>();
    m_loadModuleTemplateFactory = container.Resolve<LoadModuleTemplateCommand::Factory>();
    m_assets = container.TryResolve<Engine::AssetDatabase>();
}

void LoadModuleByConfigCommand::Execute() {
    // A start-up run of a config not meant for start-up counts as a success, so whoever waits for
    // completion carries on.
    if (m_onStart && !m_config->LoadOnStart()) {
        OnCompleted(true);
        return;
    }
    if (!m_sequenceFactory) {
        throw std::logic_error("LoadModuleByConfigCommand '" + m_config->Name() + "': the command was not injected");
    }
    std::shared_ptr<SequenceCommand> sequence = m_sequenceFactory->Create();
    // A valid template wins: the scenes are used only when there is none, and are added in the
    // config's order.
    if (m_config->IsAssetRefValid(m_assets.get())) {
        sequence->Add(m_loadModuleTemplateFactory->Create(m_config->ModuleTemplateInstallerRef()));
    } else {
        for (const SceneLoadingSettings& scene : m_config->Scenes()) sequence->Add(m_loadModuleSceneFactory->Create(scene));
    }
    // Held here while it runs; it looks back weakly, so a dropped command simply stops caring.
    std::weak_ptr<AbstractCommand> self = weak_from_this();
    // Attached before Execute, so a sequence that finishes at once is still heard. The command
    // must be owned by a shared_ptr, or the lock fails and completion is never reported.
    sequence->Completed().Add([self, this](ICommand&, bool result) {
        if (self.lock()) OnCompleted(result);
    });
    m_sequence = sequence;
    sequence->Execute();
}

}  // namespace Zarvo::Meta::Core
