/*
 * Ties one GUID to at most one load and gives that load's reference back to the database it came
 * from. BeginLoad records the load, the database and the database's lifetime token together;
 * ReleaseAsset clears all three, and both assignments go through it before taking a new GUID.
 */
#include "engine/assets/AssetReference.h"

#include "engine/core/Log.h"
#include "engine/reflect/IAssetResolver.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

AssetReference& AssetReference::operator=(const AssetReference& other) {
    // Assigning to itself must keep the held load, which ReleaseAsset would drop.
    if (this != &other) {
        ReleaseAsset();
        m_guid = other.m_guid;
    }
    return *this;
}

AssetReference& AssetReference::operator=(AssetReference&& other) noexcept {
    if (this != &other) {
        ReleaseAsset();
        m_guid = std::move(other.m_guid);
        m_operation = std::move(other.m_operation);
        m_database = other.m_database;
        m_databaseAlive = std::move(other.m_databaseAlive);
        // Moving a raw pointer leaves it set, so it is cleared by hand.
        other.m_database = nullptr;
    }
    return *this;
}

bool AssetReference::RuntimeKeyIsValid(const AssetDatabase& database) const {
    return IsValidGuid(m_guid) && database.FindByGuid(m_guid) != nullptr;
}

std::shared_ptr<detail::LoadState> AssetReference::BeginLoad(AssetDatabase& database,
                                                             const AssetDatabase::TypeInfo& type) {
    if (m_operation) {
        Log::Error("AssetReference " + m_guid + ": already holds a load; call ReleaseAsset before loading again");
        // Handles cast the untyped asset to their own type, so a held load is shared only when the
        // types match.
        if (m_operation->type == type.type) return m_operation;
        return {};
    }
    m_operation = database.BeginLoad(m_guid, type);
    m_database = &database;
    m_databaseAlive = database.lifetimeToken();
    return m_operation;
}

void AssetReference::ReleaseAsset() {
    std::shared_ptr<detail::LoadState> operation = std::move(m_operation);
    m_operation.reset();
    AssetDatabase* database = m_database;
    m_database = nullptr;
    std::weak_ptr<const void> alive = std::move(m_databaseAlive);
    m_databaseAlive.reset();
    // The raw database pointer may dangle, so the token is checked before it is used.
    if (!operation || !database || alive.expired()) return;
    if (operation->done) {
        if (operation->succeeded) database->Release(operation->guid);
        return;
    }
    // Still loading: the reference is taken when the load completes, so give it back then.
    operation->AddCallback(
        [database, alive, weak = std::weak_ptr<detail::LoadState>(operation)] {
            // The state stores this callback, so a strong capture would make it keep itself alive.
            std::shared_ptr<detail::LoadState> state = weak.lock();
            if (state && state->succeeded && !alive.expired()) database->Release(state->guid);
        },
        operation);
}

}  // namespace Engine
