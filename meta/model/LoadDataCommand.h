#pragma once

#include <memory>
#include <string>

#include "engine/di/Factory.h"
#include "meta/commands/AbstractCommand.h"
#include "meta/model/SaveDataCommand.h"

namespace Zarvo::Meta::Core {

class IPersistence;
class IStorage;

// Fills a holder's record from the one stored under its default save key. When nothing is stored (or
// only empty text), the holder's current record is saved first and then read back, and the holder is
// marked JustCreate; otherwise JustCreate is cleared. Completes inside Execute with whether the record
// could be read (a record that cannot be read is logged by the storage and leaves the holder's record
// as it was); false also when the first save failed.
//
// The holder must outlive the command.
class LoadDataCommand : public AbstractCommand {
public:
    class Factory;

    LoadDataCommand(std::shared_ptr<IStorage> storage, IPersistence& persistence,
                    std::shared_ptr<SaveDataCommand::Factory> saveDataCommandFactory);
    // Built by its factory: the storage and the save command's factory come from the container.
    LoadDataCommand(Engine::DiContainer& container, IPersistence& persistence);
    ~LoadDataCommand() override;

    void Execute() override;

private:
    void OnSaveCompleted(ICommand& command, bool result);
    void LoadRecord(bool justCreated);

    std::shared_ptr<IStorage> m_storage;
    IPersistence& m_persistence;
    std::shared_ptr<SaveDataCommand::Factory> m_saveDataCommandFactory;
    std::shared_ptr<SaveDataCommand> m_saveCommand;  // the first-launch save, while it runs
    std::string m_key;
};

// Create(holder) -> a new LoadDataCommand for that holder. Needs an IStorage and
// SaveDataCommand::Factory bound.
class LoadDataCommand::Factory : public Engine::Factory<LoadDataCommand, IPersistence&> {
public:
    using Engine::Factory<LoadDataCommand, IPersistence&>::Factory;
};

}  // namespace Zarvo::Meta::Core
