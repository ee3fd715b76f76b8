#include "meta/model/LoadDataCommand.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "meta/model/IPersistence.h"
#include "meta/model/IStorage.h"

namespace Zarvo::Meta::Core {

LoadDataCommand::LoadDataCommand(std::shared_ptr<IStorage> storage, IPersistence& persistence,
                                 std::shared_ptr<SaveDataCommand::Factory> saveDataCommandFactory)
    : m_storage(std::move(storage)),
      m_persistence(persistence),
      m_saveDataCommandFactory(std::move(saveDataCommandFactory)) {
    // The members are tested because the parameters have already been moved from and are null by
    // now.
    if (!m_storage || !m_saveDataCommandFactory) {
        throw std::invalid_argument("LoadDataCommand for " + persistence.ToString() +
                                    " needs a storage and a SaveDataCommand factory");
    }
}

LoadDataCommand::LoadDataCommand(Engine::DiContainer& container, IPersistence& persistence)
    : LoadDataCommand(container.Resolve<IStorage>(), persistence, container.Resolve<SaveDataCommand::Factory>()) {}

LoadDataCommand::~LoadDataCommand() {
    // Set only if the save began but never reported back, for instance because its Execute threw.
    if (m_saveCommand) m_saveCommand->Completed().Remove(this, &LoadDataCommand::OnSaveCompleted);
}

void LoadDataCommand::Execute() {
    m_key = GetDefaultSaveKey(m_persistence);
    if (m_storage->HasProperty(m_key)->Value()) {
        LoadRecord(false);
        return;
    }
    // First launch: store the defaults the holder was built with, then read them back like any record.
    m_saveCommand = m_saveDataCommandFactory->Create(m_persistence);
    // Subscribe before executing: the save completes inside its own Execute, so a later
    // subscription would miss the result.
    m_saveCommand->Completed().Add(this, &LoadDataCommand::OnSaveCompleted);
    m_saveCommand->Execute();
}

void LoadDataCommand::OnSaveCompleted(ICommand& command, bool result) {
    command.Completed().Remove(this, &LoadDataCommand::OnSaveCompleted);
    // The save command is still inside its own completion call; keep it alive until that returns.
    const std::shared_ptr<SaveDataCommand> finished = std::move(m_saveCommand);
    if (result) {
        LoadRecord(true);
        return;
    }
    // Nothing was stored (a full disk, a folder that cannot be written), but the holder was built with
    // exactly the defaults a stored record would give back: the run goes on with them instead of stopping
    // every module after this one from loading.
    Engine::Log::Warning("Load " + m_persistence.ToString() + " by key '" + m_key +
                         "': the first record could not be stored; playing on with its defaults");
    m_persistence.SetJustCreate(true);
    OnCompleted(true);
}

void LoadDataCommand::LoadRecord(bool justCreated) {
    const bool loaded = m_storage->Load(m_persistence, m_key)->Value();
    // Set even when the load failed, and before OnCompleted so that listeners see the final flag.
    m_persistence.SetJustCreate(justCreated);
    OnCompleted(loaded);
}

}  // namespace Zarvo::Meta::Core
