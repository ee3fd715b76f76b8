#pragma once

#include "meta/commands/CommandCompletedEvent.h"

namespace Zarvo::Meta::Core {

// An asynchronous operation, started once with Execute. It reports its end through Completed with
// (this command, result), where result is true on success; that may happen inside Execute or frames
// later. Users create the command, subscribe to Completed, then call Execute once.
class ICommand {
public:
    virtual ~ICommand() = default;

    virtual CommandCompletedEvent& Completed() = 0;
    virtual void Execute() = 0;
};

}  // namespace Zarvo::Meta::Core
