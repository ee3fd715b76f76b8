/*
 * Picks a factory by the requested kind and returns what it creates; both factories are resolved
 * once, at construction.
 */
#include "meta/commands/CustomMacroCommandsFactory.h"

namespace Zarvo::Meta::Core {

CustomMacroCommandsFactory::CustomMacroCommandsFactory(Engine::DiContainer& container)
    : MacroCommandsFactory(container),
      _sequenceCommandFactory(container.Resolve<SequenceCommand::Factory>()),
      _parallelCommandFactory(container.Resolve<ParallelCommand::Factory>()) {}

std::shared_ptr<MacroCommand> CustomMacroCommandsFactory::Create(MacroCommandType commandType) {
    switch (commandType) {
        case MacroCommandType::Sequence: return _sequenceCommandFactory->Create();
        case MacroCommandType::Parallel: return _parallelCommandFactory->Create();
    }
    // Reached only by a value outside the cases above, such as one cast from an integer.
    return nullptr;
}

}  // namespace Zarvo::Meta::Core
