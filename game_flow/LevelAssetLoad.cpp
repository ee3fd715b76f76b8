/*
 * Chooses a level asset's type from the database's index, then starts, joins or renews the load
 * held by its table entry and passes the outcome to the caller's callback. The handle kept in the
 * entry is the only state, so the query functions simply ask the entry for a finished asset of
 * each type.
 */
#include "game_flow/LevelAssetLoad.h"

#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReference.h"
#include "engine/prefab/PrefabAsset.h"

namespace Game {

namespace {

bool IsDataAsset(const Engine::AssetDatabase& database, const Engine::AssetReference& reference) {
    const Engine::AssetEntry* entry = database.FindByGuid(reference.guid());
    return entry && entry->kind == Engine::AssetKind::Config;
}

template <class T>
void LoadAs(Engine::AssetDatabase& assets, Engine::AssetReference& reference, std::function<void(bool)> done) {
    Engine::LoadHandle<T> handle = reference.OperationHandle<T>();
    // A finished but failed handle would be reused by the check below and report the same failure
    // again. Releasing it and clearing the local copy makes that check start a new load.
    if (handle.IsValid() && handle.IsDone() && !handle.Succeeded()) {
        reference.ReleaseAsset();
        handle = {};
    }
    // A handle that is in flight or has succeeded skips this, so two requests for one entry share
    // one load.
    if (!handle.IsValid()) handle = reference.LoadAssetAsync<T>(assets);
    if (!handle.IsValid()) {
        // The entry holds a load of another kind; it cannot be this level's asset.
        done(false);
        // On this path the callback has already run before Load returns, so callers must have
        // their own state set up before calling.
        return;
    }
    handle.OnCompleted([done = std::move(done)](const Engine::LoadHandle<T>& finished) { done(finished.Succeeded()); });
}

}  // namespace

bool LevelAssetLoad::IsLoaded(const Engine::AssetReference& reference) {
    return Template(reference) != nullptr || Data(reference) != nullptr;
}

void LevelAssetLoad::Load(Engine::AssetDatabase& assets, Engine::AssetReference& reference,
                          std::function<void(bool succeeded)> done) {
    if (IsDataAsset(assets, reference)) {
        LoadAs<Engine::ScriptableAsset>(assets, reference, std::move(done));
    } else {
        LoadAs<Engine::PrefabAsset>(assets, reference, std::move(done));
    }
}

std::shared_ptr<Engine::PrefabAsset> LevelAssetLoad::Template(const Engine::AssetReference& reference) {
    return reference.Asset<Engine::PrefabAsset>();
}

std::shared_ptr<Engine::ScriptableAsset> LevelAssetLoad::Data(const Engine::AssetReference& reference) {
    return reference.Asset<Engine::ScriptableAsset>();
}

}  // namespace Game
