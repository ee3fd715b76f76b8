#include "meta/commands/ActionCommand.h"

#include <memory>
#include <utility>

namespace Zarvo::Meta::Core {

ActionCommand::ActionCommand(Action action) : m_action(std::move(action)) {}

void ActionCommand::Execute() {
    if (!m_action) return;
    // The callback owns the command while the wrapped code holds it, so code that completes later (a
    // web reply, a loader callback) still reaches a live command even if nobody else keeps it.
    std::shared_ptr<AbstractCommand> owner = weak_from_this().lock();
    m_action([owner = std::move(owner), self = this](bool result) { self->OnCompleted(result); });
}

}  // namespace Zarvo::Meta::Core
