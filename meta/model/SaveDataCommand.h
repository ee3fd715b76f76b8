#pragma once

#include <memory>

#include "engine/di/Factory.h"
#include "meta/commands/AbstractCommand.h"

namespace Zarvo::Meta::Core {

class IPersistence;
class IStorage;

// Writes a holder's record under its default save key. Completes inside Execute: true once the
// preferences hold the text, false when they refused the write. A record the format cannot hold throws
// out of Execute to the caller.
//
// The holder must outlive the command.
class SaveDataCommand : public AbstractCommand {
public:
    class Factory;

    SaveDataCommand(std::shared_ptr<IStorage> storage, IPersistence& persistence);
    // Built by its factory: the storage comes from the container.
    SaveDataCommand(Engine::DiContainer& container, IPersistence& persistence);

    void Execute() override;

private:
    std::shared_ptr<IStorage> m_storage;
    IPersistence& m_persistence;
};

// Create(holder) -> a new SaveDataCommand for that holder. Needs an IStorage bound.
class SaveDataCommand::Factory : public Engine::Factory<SaveDataCommand, IPersistence&> {
public:
    using Engine::Factory<SaveDataCommand, IPersistence&>::Factory;
};

}  // namespace Zarvo::Meta::Core
