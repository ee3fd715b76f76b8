#pragma once

#include <functional>

#include "engine/di/Factory.h"
#include "meta/commands/AbstractCommand.h"

namespace Zarvo::Meta::Core {

// Wraps a piece of callback-style code as a command: Execute hands the code a completion callback,
// and the code calls it with its result when it is done, possibly frames later.
class ActionCommand : public AbstractCommand {
public:
    using CompletionCallback = std::function<void(bool)>;
    using Action = std::function<void(CompletionCallback)>;
    class Factory;

    explicit ActionCommand(Action action);

    // Without an action this does nothing, and the command never completes.
    void Execute() override;

private:
    Action m_action;
};

// Create(action) -> a new ActionCommand.
class ActionCommand::Factory : public Engine::Factory<ActionCommand, ActionCommand::Action> {
public:
    using Engine::Factory<ActionCommand, ActionCommand::Action>::Factory;
};

}  // namespace Zarvo::Meta::Core
