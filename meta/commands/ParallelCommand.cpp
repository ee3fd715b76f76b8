#include "meta/commands/ParallelCommand.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "meta/commands/CommandTypeName.h"

namespace Zarvo::Meta::Core {

ParallelCommand::ParallelCommand() = default;

ParallelCommand::~ParallelCommand() {
    for (const std::shared_ptr<ICommand>& child : _commands) {
        child->Completed().Remove(this, &ParallelCommand::OnCommandCompleted);
    }
}

void ParallelCommand::Add(std::shared_ptr<ICommand> command) {
    CheckChild(command);
    _commands.push_back(std::move(command));
}

void ParallelCommand::Execute() {
    if (_commands.empty()) {
        OnCompleted(true);
        return;
    }
    // A child failing synchronously reports false from inside this loop, and the owner may let go of
    // this command there; it stays alive until every child has been started.
    const std::shared_ptr<AbstractCommand> keepAlive = weak_from_this().lock();
    // Children completing during the loop leave _commands, not the snapshot, so every child starts.
    const std::vector<std::shared_ptr<ICommand>> snapshot = _commands;
    for (const std::shared_ptr<ICommand>& child : snapshot) {
        child->Completed().Add(this, &ParallelCommand::OnCommandCompleted);
        child->Execute();
    }
}

void ParallelCommand::OnCommandCompleted(ICommand& command, bool result) {
    command.Completed().Remove(this, &ParallelCommand::OnCommandCompleted);
    if (!result) {
        Engine::Log::Error("Error on execute command " + CommandTypeName(command) + ". Parallel command failed.");
        OnCompleted(false);
        return;
    }
    // Held until this handler returns, since the child is still inside its own completion call.
    std::shared_ptr<ICommand> finished;
    const auto it = std::find_if(_commands.begin(), _commands.end(),
                                 [&command](const std::shared_ptr<ICommand>& child) { return child.get() == &command; });
    if (it != _commands.end()) {
        finished = std::move(*it);
        _commands.erase(it);
    }
    if (_commands.empty()) OnCompleted(true);
}

}  // namespace Zarvo::Meta::Core
