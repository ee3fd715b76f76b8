#pragma once

#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/Factory.h"
#include "meta/assets/LoadSceneCommand.h"
#include "meta/assets/SceneLoadingSettings.h"
#include "meta/commands/AbstractCommand.h"
#include "meta/commands/MacroCommandsFactory.h"

namespace Zarvo::Meta::Core {

// The base of a command that brings a module up from its scenes: it loads them one after the other and
// completes with the sequence's result. It also makes a T (the module's own load command) from the scene
// list; what to do with it is the subclass's business, so it is kept in ModuleCommand() and not run here.
//
// T is a command built from the scene list; its factory (Engine::Factory<T, scene list>) is resolved from
// the container, like the macro commands factory and the scene load command factory.
template <class T>
class InitModuleCommand : public AbstractCommand {
public:
    using Scenes = std::vector<SceneLoadingSettings>;
    using LoadModuleCommandFactory = Engine::Factory<T, Scenes>;

    explicit InitModuleCommand(Scenes scenes) : _scenes(std::move(scenes)) {}

    void Inject(Engine::DiContainer& container) {
        _macroCommandsFactory = container.Resolve<MacroCommandsFactory>();
        _loadModuleCommandFactory = container.Resolve<LoadModuleCommandFactory>();
        _loadSceneCommandFactory = container.Resolve<LoadSceneCommand::Factory>();
    }

    // Whether the module needs its data loaded first; nothing in the framework reads it.
    virtual bool IsDataRequired() const = 0;

    void Execute() override {
        std::shared_ptr<MacroCommand> sequence = _macroCommandsFactory->Create(MacroCommandType::Sequence);
        m_moduleCommand = _loadModuleCommandFactory->Create(_scenes);
        for (const SceneLoadingSettings& scene : _scenes) sequence->Add(_loadSceneCommandFactory->Create(scene));
        // The command holds its sequence; the sequence only looks back weakly, so neither keeps the other.
        std::weak_ptr<AbstractCommand> self = weak_from_this();
        sequence->Completed().Add([self, this](ICommand&, bool result) {
            if (self.lock()) OnCompleted(result);
        });
        m_sequence = sequence;
        sequence->Execute();
    }

    const Scenes& SceneList() const { return _scenes; }
    const std::shared_ptr<T>& ModuleCommand() const { return m_moduleCommand; }

protected:
    Scenes _scenes;
    std::shared_ptr<MacroCommandsFactory> _macroCommandsFactory;
    std::shared_ptr<LoadModuleCommandFactory> _loadModuleCommandFactory;
    std::shared_ptr<LoadSceneCommand::Factory> _loadSceneCommandFactory;

private:
    std::shared_ptr<T> m_moduleCommand;
    std::shared_ptr<MacroCommand> m_sequence;
};

}  // namespace Zarvo::Meta::Core
