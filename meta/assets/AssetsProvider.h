#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/LoadHandle.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace Engine {
class DiContainer;
}

namespace Zarvo::Meta::Core {

// Typed loads by GUID or name, and the preload of everything labelled "Preload", over the content's
// asset database.
//
// A preload asks the database for the labelled locations in a later frame (as an asynchronous location
// query would answer), starts one load per location of a preloadable kind (prefabs, sounds, sprites and
// text; other kinds are skipped), waits for all of them and raises LoadCompleted. What it loads is left
// resident and not kept here, so later loads of those assets complete at once. When any of its loads
// fails, the preload ends with LoadFailed instead (each failed load is logged by the database, the
// preload's own line follows). Several preloads may run at once; each raises one of the two events once.
class AssetsProvider {
public:
    static constexpr const char* PreloadLabel = "Preload";

    AssetsProvider() = default;
    explicit AssetsProvider(Engine::AssetDatabase& assets);
    ~AssetsProvider();
    AssetsProvider(const AssetsProvider&) = delete;
    AssetsProvider& operator=(const AssetsProvider&) = delete;

    // Takes the container's AssetDatabase.
    void Inject(Engine::DiContainer& container);

    // Starts a preload and returns at once. Needs a running routine scheduler (the application's).
    void PreloadAssets();

    // Starts loading the asset with that GUID as T (through an AssetReference, so only a GUID names it).
    template <class T>
    Engine::LoadHandle<T> LoadByGuid(const std::string& assetGuid) {
        Engine::AssetReference reference(assetGuid);
        return reference.LoadAssetAsync<T>(database());
    }
    // Starts loading the asset with that address as T.
    template <class T>
    Engine::LoadHandle<T> LoadByName(const std::string& assetName) {
        return database().LoadAsync<T>(assetName);
    }

    // Raised once by each preload that loaded everything it started.
    Engine::Event<> LoadCompleted;
    // Raised once by each preload that did not: the message names the assets that failed. Subscribers that
    // wait for a preload (LoadAssetsCommand) end on it rather than wait for ever.
    Engine::Event<const std::string&> LoadFailed;

private:
    Engine::AssetDatabase& database() const;
    Engine::Routine LoadAssets();
    void ForgetFinishedPreloads();

    std::shared_ptr<Engine::AssetDatabase> m_assets;
    std::vector<Engine::RoutineHandle> m_preloads;
};

}  // namespace Zarvo::Meta::Core
