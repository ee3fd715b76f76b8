#pragma once

#include "engine/di/Factory.h"
#include "meta/commands/MacroCommand.h"
#include "meta/commands/MacroCommandType.h"

namespace Zarvo::Meta::Core {

// What code asks the container for to get a sequence or a parallel command. It is bound with its
// creation handed to CustomMacroCommandsFactory:
//     container.BindFactory<MacroCommand, MacroCommandsFactory, CustomMacroCommandsFactory>();
// Bound as itself it cannot build the abstract MacroCommand, and Create throws Engine::DiError.
class MacroCommandsFactory : public Engine::Factory<MacroCommand, MacroCommandType> {
public:
    using Engine::Factory<MacroCommand, MacroCommandType>::Factory;
};

}  // namespace Zarvo::Meta::Core
