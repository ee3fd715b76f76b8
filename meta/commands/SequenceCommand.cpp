#include "meta/commands/SequenceCommand.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "meta/commands/CommandTypeName.h"

namespace Zarvo::Meta::Core {

SequenceCommand::SequenceCommand() = default;

SequenceCommand::~SequenceCommand() {
    for (const std::shared_ptr<ICommand>& child : m_running) {
        child->Completed().Remove(this, &SequenceCommand::OnCommandCompleted);
    }
}

void SequenceCommand::Add(std::shared_ptr<ICommand> command) {
    CheckChild(command);
    _commands.push_back(std::move(command));
}

void SequenceCommand::Execute() { RunNextCommand(); }

void SequenceCommand::RunNextCommand() {
    if (_commands.empty()) {
        OnCompleted(true);
        return;
    }
    std::shared_ptr<ICommand> next = std::move(_commands.front());
    _commands.pop_front();
    m_running.push_back(next);
    next->Completed().Add(this, &SequenceCommand::OnCommandCompleted);
    // Nothing of this object may be touched after the child runs: a synchronous chain can finish the
    // whole sequence, and its owner may release it from the completion handler.
    next->Execute();
}

void SequenceCommand::OnCommandCompleted(ICommand& command, bool result) {
    command.Completed().Remove(this, &SequenceCommand::OnCommandCompleted);
    // Held until this handler returns, since the child is still inside its own completion call.
    std::shared_ptr<ICommand> finished;
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [&command](const std::shared_ptr<ICommand>& child) { return child.get() == &command; });
    if (it != m_running.end()) {
        finished = std::move(*it);
        m_running.erase(it);
    }

    if (result) {
        RunNextCommand();
        return;
    }
    Engine::Log::Error("Error on execute command " + CommandTypeName(command) + ". Sequence command failed.");
    OnCompleted(false);
}

}  // namespace Zarvo::Meta::Core
