#include "meta/commands/AbstractCommand.h"

namespace Zarvo::Meta::Core {

AbstractCommand::~AbstractCommand() = default;

void AbstractCommand::OnCompleted(bool result) {
    m_isCompleted = true;
    if (!m_completed.HasHandlers()) return;
    // Empty when the command is not owned by a shared_ptr (a command on the stack in a test).
    const std::shared_ptr<AbstractCommand> keepAlive = weak_from_this().lock();
    m_completed.Invoke(*this, result);
}

}  // namespace Zarvo::Meta::Core
