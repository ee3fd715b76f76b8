#pragma once

#include <memory>

#include "meta/commands/ICommand.h"

namespace Zarvo::Meta::Core {

// The base of every command: keeps the completed flag and raises Completed for its subclass.
//
// Commands are shared objects (factories hand out shared_ptr). While Completed is raised the command
// keeps itself alive, so a handler may drop the last owner of the command that is calling it.
class AbstractCommand : public ICommand, public std::enable_shared_from_this<AbstractCommand> {
public:
    ~AbstractCommand() override;

    AbstractCommand(const AbstractCommand&) = delete;
    AbstractCommand& operator=(const AbstractCommand&) = delete;

    // False until the first OnCompleted, true from then on, whatever the result.
    bool IsCompleted() const { return m_isCompleted; }
    CommandCompletedEvent& Completed() final { return m_completed; }

protected:
    AbstractCommand() = default;

    // Marks the command completed and tells every subscriber, in subscription order. Handlers stay
    // subscribed, so a second call tells them again. A subclass must not touch its members after
    // calling this: a handler may have released the command.
    void OnCompleted(bool result);

private:
    bool m_isCompleted = false;
    CommandCompletedEvent m_completed;
};

}  // namespace Zarvo::Meta::Core
