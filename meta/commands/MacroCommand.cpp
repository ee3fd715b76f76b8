/*
 * Holds the null check that macro commands share for their children.
 */
#include "meta/commands/MacroCommand.h"

#include <stdexcept>
#include <string>

#include "meta/commands/CommandTypeName.h"

namespace Zarvo::Meta::Core {

MacroCommand::~MacroCommand() = default;

void MacroCommand::CheckChild(const std::shared_ptr<ICommand>& command) const {
    if (command) return;
    // The name comes from the runtime type, so it is the concrete subclass.
    throw std::invalid_argument("cannot add a null command to " + CommandTypeName(*this));
}

}  // namespace Zarvo::Meta::Core
