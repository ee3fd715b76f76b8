#pragma once

#include <memory>

#include "engine/di/Factory.h"
#include "meta/assets/LoadModuleSceneCommand.h"
#include "meta/assets/LoadModuleTemplateCommand.h"
#include "meta/commands/AbstractCommand.h"
#include "meta/commands/SequenceCommand.h"

namespace Engine {
class AssetDatabase;
class DiContainer;
}

namespace Zarvo::Meta::Core {

class LoadingModuleConfig;

// Loads one module from its loading config: its template when the config names a valid one (and then
// nothing else), otherwise each of its scenes in order, as one sequence whose result it completes with.
// For the start-up loader (onStart) a config without the LoadOnStart flag completes at once with success,
// loading nothing; the module then loads on its first show.
class LoadModuleByConfigCommand : public AbstractCommand {
public:
    class Factory;

    // Throws std::invalid_argument for a null config.
    LoadModuleByConfigCommand(std::shared_ptr<LoadingModuleConfig> config, bool onStart);
    ~LoadModuleByConfigCommand() override;

    // Takes the container's sequence, module-scene and module-template command factories.
    void Execute() override;
    void Inject(Engine::DiContainer& container);

    const std::shared_ptr<LoadingModuleConfig>& Config() const { return m_config; }
    bool OnStart() const { return m_onStart; }

private:
    std::shared_ptr<LoadingModuleConfig> m_config;
    bool m_onStart;
    std::shared_ptr<SequenceCommand::Factory> m_sequenceFactory;
    std::shared_ptr<LoadModuleSceneCommand::Factory> m_loadModuleSceneFactory;
    std::shared_ptr<LoadModuleTemplateCommand::Factory> m_loadModuleTemplateFactory;
    std::shared_ptr<Engine::AssetDatabase> m_assets;  // where the module template is looked up
    std::shared_ptr<SequenceCommand> m_sequence;
};

// Create(config, onStart) -> a new LoadModuleByConfigCommand.
class LoadModuleByConfigCommand::Factory
    : public Engine::Factory<LoadModuleByConfigCommand, std::shared_ptr<LoadingModuleConfig>, bool> {
public:
    using Engine::Factory<LoadModuleByConfigCommand, std::shared_ptr<LoadingModuleConfig>, bool>::Factory;
};

}  // namespace Zarvo::Meta::Core
