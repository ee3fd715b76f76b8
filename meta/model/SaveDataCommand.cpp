/*
 * Saves the holder's record under its default key in one synchronous step, passing the storage's
 * result straight to OnCompleted. An exception from Save skips OnCompleted, so listeners then hear
 * nothing.
 */
#include "meta/model/SaveDataCommand.h"

#include <stdexcept>
#include <utility>

#include "engine/di/DiContainer.h"
#include "meta/model/IPersistence.h"
#include "meta/model/IStorage.h"

namespace Zarvo::Meta::Core {

SaveDataCommand::SaveDataCommand(std::shared_ptr<IStorage> storage, IPersistence& persistence)
    : m_storage(std::move(storage)), m_persistence(persistence) {
    // Tests the member, since the parameter was emptied by the move.
    if (!m_storage) throw std::invalid_argument("SaveDataCommand for " + persistence.ToString() + " needs a storage");
}

SaveDataCommand::SaveDataCommand(Engine::DiContainer& container, IPersistence& persistence)
    : SaveDataCommand(container.Resolve<IStorage>(), persistence) {}

void SaveDataCommand::Execute() { OnCompleted(m_storage->Save(m_persistence, GetDefaultSaveKey(m_persistence))); }

}  // namespace Zarvo::Meta::Core
