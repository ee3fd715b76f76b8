#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadHandle.h"

namespace Engine {

// A serialisable pointer to an asset by GUID that loads it on demand. It talks to the database it was
// loaded through, and holds at most one load at a time.
//
// Copies carry the GUID only, not the load: each copy loads and releases on its own, so one copy cannot
// give back a reference another one took.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string guid) : m_guid(std::move(guid)) {}
    AssetReference(const AssetReference& other) : m_guid(other.m_guid) {}
    AssetReference& operator=(const AssetReference& other);
    AssetReference(AssetReference&&) noexcept = default;
    // Assigning over a reference that holds a load releases that load first.
    AssetReference& operator=(AssetReference&& other) noexcept;

    const std::string& guid() const { return m_guid; }
    const std::string& runtimeKey() const { return m_guid; }

    // A well-formed GUID that the database's index holds.
    bool RuntimeKeyIsValid(const AssetDatabase& database) const;

    // Starts loading through `database`. A second call while a load is held logs an error and gives back
    // the load already held (when it is of the same type).
    template <class T>
    LoadHandle<T> LoadAssetAsync(AssetDatabase& database) {
        return LoadHandle<T>(BeginLoad(database, AssetDatabase::InfoOf<T>()));
    }

    // The held load, whatever its state (an empty handle when none is held or it is of another type).
    template <class T>
    LoadHandle<T> OperationHandle() const {
        if (!m_operation || m_operation->type != std::type_index(typeid(T))) return {};
        return LoadHandle<T>(m_operation);
    }
    // The loaded asset; null until the load succeeded, after ReleaseAsset, or when asked as another type.
    template <class T>
    std::shared_ptr<T> Asset() const {
        return OperationHandle<T>().asset();
    }
    bool IsValid() const { return m_operation != nullptr; }  // a load is held
    bool IsDone() const { return m_operation && m_operation->done; }

    // Gives the held load's reference back to its database and forgets the load (a load still in flight
    // gives its reference back when it completes). Harmless when nothing is held or the database is gone.
    void ReleaseAsset();

    friend bool operator==(const AssetReference& a, const AssetReference& b) { return a.m_guid == b.m_guid; }

private:
    std::shared_ptr<detail::LoadState> BeginLoad(AssetDatabase& database, const AssetDatabase::TypeInfo& type);

    std::string m_guid;
    std::shared_ptr<detail::LoadState> m_operation;
    AssetDatabase* m_database = nullptr;
    std::weak_ptr<const void> m_databaseAlive;
};

}  // namespace Engine
