#pragma once

#include <memory>
#include <vector>

#include "engine/di/Factory.h"
#include "meta/commands/MacroCommand.h"

namespace Zarvo::Meta::Core {

// Starts all its children at once, in the order they were added, and succeeds when every one has
// succeeded. A failing child makes it report false at once (one error line) without stopping the
// others; the failed child is never taken off the running list, so no success follows, and each
// further failure reports false again. An empty parallel command succeeds inside Execute.
class ParallelCommand : public MacroCommand {
public:
    class Factory;

    ParallelCommand();
    // A parallel command dropped while children run stops listening to them; they run on.
    ~ParallelCommand() override;

    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

private:
    void OnCommandCompleted(ICommand& command, bool result);

    // Still running or not started yet (plus the failed ones).
    std::vector<std::shared_ptr<ICommand>> _commands;
};

// Create() -> a new, empty ParallelCommand.
class ParallelCommand::Factory : public Engine::Factory<ParallelCommand> {
public:
    using Engine::Factory<ParallelCommand>::Factory;
};

}  // namespace Zarvo::Meta::Core
