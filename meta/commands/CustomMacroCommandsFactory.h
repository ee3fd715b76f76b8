#pragma once

#include <memory>

#include "meta/commands/MacroCommandsFactory.h"
#include "meta/commands/ParallelCommand.h"
#include "meta/commands/SequenceCommand.h"

namespace Zarvo::Meta::Core {

// Builds macro commands through their own factories, so each is made and injected by the container
// that resolved this factory. Needs SequenceCommand::Factory and ParallelCommand::Factory bound.
class CustomMacroCommandsFactory : public MacroCommandsFactory {
public:
    // Resolves both factories from `container` (Engine::DiResolveError when one is not bound).
    explicit CustomMacroCommandsFactory(Engine::DiContainer& container);

    // Sequence -> a new SequenceCommand, Parallel -> a new ParallelCommand, any other value -> null.
    std::shared_ptr<MacroCommand> Create(MacroCommandType commandType) override;

private:
    std::shared_ptr<SequenceCommand::Factory> _sequenceCommandFactory;
    std::shared_ptr<ParallelCommand::Factory> _parallelCommandFactory;
};

}  // namespace Zarvo::Meta::Core
