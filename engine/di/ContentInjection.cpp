/*
 * Builds the function a container calls to make a copy of a prefab, and installs it on the
 * container. Each call first checks that the asset database still exists, then takes the prefab
 * from the request or loads it by guid, picks a scene when there is no parent, and instantiates
 * with the container's injection as the beforeAwake hook. Content problems are logged and thrown
 * as PrefabContentError, while a missing database or scene throws DiError.
 */
#include "engine/di/ContentInjection.h"

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypeError.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/PrefabContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

// Gives back the load reference LoadNow took, however the copy ends.
class LoadReference {
public:
    LoadReference(AssetDatabase& assets, std::shared_ptr<PrefabAsset> prefab)
        : m_assets(assets), m_prefab(std::move(prefab)) {}
    // A null prefab means the request brought its own asset, so no load was made and there is
    // nothing to release.
    ~LoadReference() {
        if (m_prefab) m_assets.Release(m_prefab->guid());
    }
    LoadReference(const LoadReference&) = delete;
    LoadReference& operator=(const LoadReference&) = delete;

private:
    AssetDatabase& m_assets;
    std::shared_ptr<PrefabAsset> m_prefab;
};

// Logging comes first because the throw moves the entries into the exception.
[[noreturn]] void Fail(const std::string& prefab, ContentErrors errors) {
    for (const ContentError& error : errors.entries()) Log::Error(error.ToString());
    throw PrefabContentError(prefab, std::move(errors));
}

// The request's own scene wins, then the world's active one. A null world counts as having no
// active scene, and a scene already unloading is refused.
Scene& TargetScene(const DiContainer& container, World* world, const PrefabRequest& request,
                   const std::string& prefab) {
    if (request.scene) return *request.scene;
    Scene* active = world ? world->activeScene() : nullptr;
    if (!active || active->IsUnloading()) {
        throw DiError("container " + container.name() + " cannot place a copy of prefab " + prefab +
                      ": it knows no scene and no scene is active; give the copy a parent");
    }
    return *active;
}

GameObject* Build(AssetDatabase& assets, World* world, DiContainer& container, const PrefabRequest& request) {
    std::shared_ptr<PrefabAsset> loaded;
    const PrefabAsset* prefab = request.asset;
    std::string name = prefab ? (prefab->guid().empty() ? prefab->file() : prefab->guid()) : std::string(request.guid);
    if (!prefab) {
        ContentErrors errors;
        try {
            // If this throws AssetTypeError, loaded stays null, so the added entry leaves through
            // the same Fail as any other load failure.
            loaded = assets.LoadNow<PrefabAsset>(request.guid, errors);
        } catch (const AssetTypeError& error) {
            // An image or a sound asked for as a prefab: the caller named the wrong asset.
            errors.Add(AssetDatabase::DisplayPath("assets.json"), "", error.what());
        }
        if (!loaded) Fail(name, std::move(errors));
        prefab = loaded.get();
    }
    // Declared before the steps below so that a throw from TargetScene or Fail still releases the
    // load.
    const LoadReference reference(assets, loaded);

    InstantiateOptions options;
    options.parent = request.parent;
    if (!request.parent) options.scene = &TargetScene(container, world, request, name);
    options.assets = &assets;
    options.beforeAwake = [&container](GameObject& root) { container.InjectGameObject(root); };
    ContentErrors errors;
    GameObject* root = PrefabInstantiator::Instantiate(*prefab, options, errors);
    if (!root) {
        // Ensures the exception carries at least one entry saying what went wrong.
        if (errors.empty()) errors.Add(prefab->file(), "", "the prefab made no object");
        Fail(name, std::move(errors));
    }
    return root;
}

}  // namespace

PrefabFactoryFn ContentPrefabFactory(AssetDatabase& assets, World* world) {
    // The token is held beside the raw database pointer because the function may outlive the
    // database; it is tested before the pointer is used.
    return [database = &assets, world, alive = assets.lifetimeToken()](DiContainer& container,
                                                                       const PrefabRequest& request) -> GameObject* {
        if (alive.expired()) {
            throw DiError("container " + container.name() + " cannot instantiate prefab " +
                          std::string(request.guid) + ": the asset database behind its prefab factory is gone");
        }
        return Build(*database, world, container, request);
    };
}

void InstallContentFactory(DiContainer& container, AssetDatabase& assets, World* world) {
    container.SetPrefabFactory(ContentPrefabFactory(assets, world));
}

}  // namespace Engine
