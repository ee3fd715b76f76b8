#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/di/Factory.h"
#include "meta/commands/MacroCommand.h"

namespace Zarvo::Meta::Core {

// Runs its children one after the other, in the order they were added. A child that fails stops the
// sequence: one error line, the sequence reports false, and the children after it never start.
// Children that complete inside their own Execute make the next one start at once, so a sequence of
// such children completes before its Execute returns. An empty sequence succeeds inside Execute.
//
// The queue is consumed as it runs, so executing a sequence that has succeeded succeeds again at once.
class SequenceCommand : public MacroCommand {
public:
    class Factory;

    SequenceCommand();
    // A sequence dropped while a child runs stops listening to it; the child itself runs on.
    ~SequenceCommand() override;

    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

private:
    void RunNextCommand();
    void OnCommandCompleted(ICommand& command, bool result);

    std::deque<std::shared_ptr<ICommand>> _commands;
    // Started children held until they complete (one, unless the sequence is executed again meanwhile).
    std::vector<std::shared_ptr<ICommand>> m_running;
};

// Create() -> a new, empty SequenceCommand.
class SequenceCommand::Factory : public Engine::Factory<SequenceCommand> {
public:
    using Engine::Factory<SequenceCommand>::Factory;
};

}  // namespace Zarvo::Meta::Core
