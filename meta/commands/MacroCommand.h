#pragma once

#include <memory>

#include "meta/commands/AbstractCommand.h"

namespace Zarvo::Meta::Core {

// A command made of child commands. A child handed over with Add belongs to the macro command until
// it has completed.
class MacroCommand : public AbstractCommand {
public:
    ~MacroCommand() override;

    // Throws std::invalid_argument for a null command.
    virtual void Add(std::shared_ptr<ICommand> command) = 0;

protected:
    MacroCommand() = default;

    // For Add: refuses a null child, naming the macro command.
    void CheckChild(const std::shared_ptr<ICommand>& command) const;
};

}  // namespace Zarvo::Meta::Core
