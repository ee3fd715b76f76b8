/*
 * Turns a sub-level id into a running level: it finds the asset table entry, joins or starts its
 * load, then shows the result as a new template copy or by configuring the level object placed in
 * the scene. Two target slots remember which entries were chosen for showing and for preloading,
 * and two task slots track the loads in flight. A pending show goes ahead only while its task is
 * still the one in m_loadLevelTask, so replacing or clearing that slot cancels it. Injection must
 * come before any lookup by id.
 */
#include "game_flow/LevelLoader.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/ILevelPreLoader.h"
#include "game_flow/LevelAssetLoad.h"
#include "game_flow/LevelLoadTask.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "meta/modules/ContractBindings.h"

namespace Game {

void LevelLoader::Reflect(Engine::TypeBuilder<LevelLoader>& builder) {
    builder.Field("m_levelRoot", &LevelLoader::m_levelRoot).Field("m_levelObject", &LevelLoader::m_levelObject);
}

LevelLoader::LevelLoader() = default;
LevelLoader::~LevelLoader() = default;

void LevelLoader::Inject(Engine::DiContainer& container) {
    m_container = &container;
    m_gameConfig = container.Resolve<Zarvo::Meta::GameCore::GameCoreConfig>();
    m_levelPreLoader = container.Resolve<ILevelPreLoader>();
}

void LevelLoader::SetLevelRoot(Engine::Transform* levelRoot) { m_levelRoot = levelRoot; }

void LevelLoader::SetLevelObject(LevelInfo<>* levelObject) { m_levelObject = levelObject; }

Engine::AssetReference& LevelLoader::Lookup(std::string_view levelId) const {
    if (!m_gameConfig) throw std::logic_error("LevelLoader: asked for level '" + std::string(levelId) + "' before injection");
    return m_gameConfig->LevelsConfigAddressable().GetLevel(levelId);
}

// Choosing A and then B releases A's asset; choosing A twice releases nothing, so a load already
// made for it is kept.
void LevelLoader::ChooseTarget(Engine::AssetReference*& slot, Engine::AssetReference& reference) {
    if (slot && slot != &reference) slot->ReleaseAsset();
    slot = &reference;
}

void LevelLoader::SetPreLoadLevelId(std::string_view levelId) { ChooseTarget(m_targetPreLoadingLevel, Lookup(levelId)); }

void LevelLoader::SetLevelId(std::string_view levelId) { ChooseTarget(m_targetLoadingLevel, Lookup(levelId)); }

// Compares the addresses of table entries, so it answers whether the id is a chosen target, not
// whether its asset has finished loading.
bool LevelLoader::HasLevel(std::string_view levelId) const {
    const Engine::AssetReference* reference = &Lookup(levelId);
    return reference == m_targetLoadingLevel || reference == m_targetPreLoadingLevel;
}

void LevelLoader::PreLoadLevel(const LevelsConfig::SubLevelConfig& subLevelConfig) {
    SetPreLoadLevelId(subLevelConfig.SubLevelId);
    // An entry that is already loaded starts no task and raises no preload event.
    if (LevelAssetLoad::IsLoaded(*m_targetPreLoadingLevel)) return;
    BackgroundPreLoad(*m_targetPreLoadingLevel, [preLoader = m_levelPreLoader] {
        if (preLoader) preLoader->OnPreLoadLevelComplete();
    });
}

std::shared_ptr<LevelLoadTask> LevelLoader::BackgroundPreLoad(Engine::AssetReference& target,
                                                             std::function<void()> callback) {
    auto task = std::make_shared<LevelLoadTask>(target);
    // The slot is filled before Load is called because a load that cannot start reports back
    // inside that call, and the callback compares the slot with its own task.
    m_preLoadLevelTask = task;
    Engine::AssetDatabase& assets = gameObject().world().services().Get<Engine::AssetDatabase>();
    // The callback holds a Ref, not a bare pointer, because the loader may be destroyed before the
    // load ends. The task is captured strongly, so it lives until then even if both slots drop it.
    LevelAssetLoad::Load(assets, target, [self = Engine::Ref<LevelLoader>(this), task, callback = std::move(callback)](bool ok) {
        LevelLoader* loader = self.Get();
        if (!loader) return;
        // Only this load's own task: a later preload may have taken the slot meanwhile.
        if (loader->m_preLoadLevelTask == task) loader->m_preLoadLevelTask.reset();
        // The preload event goes out before Complete, which may run a waiting show. A failed load
        // skips the event but still completes the task, so the waiting show learns of it.
        if (ok && callback) callback();
        task->Complete(ok);
    });
    return task;
}

void LevelLoader::LoadLevelAndShowAsync(Engine::AssetReference& target, OnLoaded onLoaded) {
    // A finished preload is handed over by clearing the slot without ReleaseAsset. Otherwise the
    // next PreLoadLevel for another entry would release the asset being shown here.
    if (m_targetPreLoadingLevel == &target && LevelAssetLoad::IsLoaded(target)) {
        m_targetPreLoadingLevel = nullptr;
        Engine::Log::Debug("copy preload");
    }
    // In this case the level is shown, and onLoaded has run, before the call returns.
    if (LevelAssetLoad::IsLoaded(target)) {
        Show(target, onLoaded);
        return;
    }
    // A preload of another entry is left to finish on its own: waiting for it would show nothing.
    std::shared_ptr<LevelLoadTask> task = m_preLoadLevelTask && &m_preLoadLevelTask->Target() == &target
                                              ? m_preLoadLevelTask
                                              : BackgroundPreLoad(target, nullptr);
    // Must be set before Then: a task that has already completed runs its continuation straight
    // away, and that continuation gives up unless it finds its task in this slot. With a preload
    // of the same entry in flight, the show takes over its task and no second load starts.
    m_loadLevelTask = task;
    m_preLoadLevelTask.reset();
    // The task keeps its continuations until it completes, so they must not keep the task.
    task->Then([self = Engine::Ref<LevelLoader>(this), weakTask = std::weak_ptr<LevelLoadTask>(task), &target,
                onLoaded = std::move(onLoaded)](bool loaded) {
        LevelLoader* loader = self.Get();
        // Unloaded (or asked for another level) meanwhile: this show is off.
        if (!loader || !loader->m_loadLevelTask || loader->m_loadLevelTask != weakTask.lock()) return;
        loader->m_loadLevelTask.reset();
        // After a failure onLoaded is not called. The entry stays the loading target until
        // UnloadLevel or another LoadLevel gives it back.
        if (!loaded) {
            Engine::Log::Error("LevelLoader: level asset " + target.guid() + " did not load, so it is not shown");
            return;
        }
        Engine::Log::Debug("show async");
        loader->Show(target, onLoaded);
    });
}

void LevelLoader::LoadLevel(std::string_view levelId, OnLoaded onLoaded) {
    SetLevelId(levelId);
    LoadLevelAndShowAsync(*m_targetLoadingLevel, std::move(onLoaded));
}

void LevelLoader::Show(Engine::AssetReference& target, const OnLoaded& onLoaded) {
    LevelInfo<>* level = nullptr;
    std::shared_ptr<LevelConfig> config;
    // The type of the loaded asset decides the route: a template is copied under the level root,
    // anything else goes to the placed level object.
    if (std::shared_ptr<Engine::PrefabAsset> levelTemplate = LevelAssetLoad::Template(target)) {
        Engine::Transform* root = m_levelRoot.Get();
        if (!root) throw std::logic_error("LevelLoader: m_levelRoot is not set, so level template " + target.guid() + " has nowhere to go");
        // UnloadLevel switches the root off, so it has to be switched on again for the new copy to
        // be active.
        root->gameObject().SetActive(true);
        level = &CreateLevel(*levelTemplate, target);
    } else {
        level = m_levelObject.Get();
        if (!level) throw std::logic_error("LevelLoader: m_levelObject is not set, so level asset " + target.guid() + " has nothing to configure");
        level->gameObject().SetActive(true);
        // Data that is not a LevelConfig casts to null, and the level is then initialised without
        // a config, as template levels are.
        config = std::dynamic_pointer_cast<LevelConfig>(LevelAssetLoad::Data(target));
    }
    // Initialize may throw LevelConfigCastError. The shown flag and onLoaded come after it, so
    // neither reports a level that refused its config.
    level->Initialize(std::move(config));
    m_isLevelShowed = true;
    if (onLoaded) onLoaded();
}

LevelInfo<>& LevelLoader::CreateLevel(const Engine::PrefabAsset& levelTemplate, const Engine::AssetReference& target) {
    if (LevelInfo<>* previous = m_currentLevel.Get()) Engine::Destroy(previous->gameObject());
    // Cleared before anything below can throw, so a failed creation does not leave the flag
    // claiming a level that is gone.
    m_currentLevel.Reset();
    m_hasCreatedLevel = false;
    if (!m_container) throw std::logic_error("LevelLoader: cannot create level " + target.guid() + " before injection");
    // The container injects the copy before anything in it wakes, so the level's components have their
    // cameras, input and hub by the time Initialize runs.
    Engine::GameObject& copy = m_container->InstantiatePrefab(levelTemplate, &m_levelRoot->gameObject());
    LevelInfo<>* level = copy.GetComponent<LevelInfo<>>();
    if (!level) {
        // The copy is already in the scene at this point and no member refers to it yet, so it has
        // to be destroyed before the throw.
        Engine::Destroy(copy);
        throw std::logic_error("LevelLoader: level template " + target.guid() + " has no LevelInfo component on its root");
    }
    m_currentLevel = level;
    m_hasCreatedLevel = true;
    return *level;
}

void LevelLoader::UnloadLevel() {
    // Dropping the tasks cancels a pending show but does not stop the loads. The preload target is
    // left alone because LevelCompleteState preloads the next level just before it unloads this
    // one.
    m_preLoadLevelTask.reset();
    m_loadLevelTask.reset();
    if (m_isLevelShowed) {
        // A created level is destroyed, while the placed object is only switched off and stripped
        // of its config, ready for the next data asset.
        if (m_hasCreatedLevel) {
            if (LevelInfo<>* level = m_currentLevel.Get()) {
                level->DeInitialize();
                Engine::Destroy(level->gameObject());
            }
            if (Engine::Transform* root = m_levelRoot.Get()) root->gameObject().SetActive(false);
            m_currentLevel.Reset();
            m_hasCreatedLevel = false;
        } else if (LevelInfo<>* level = m_levelObject.Get()) {
            level->gameObject().SetActive(false);
            level->DeInitialize();
        }
        m_isLevelShowed = false;
    }
    // Stands outside the shown check so that an entry whose show was cancelled or whose load
    // failed is released too.
    if (m_targetLoadingLevel) {
        m_targetLoadingLevel->ReleaseAsset();
        m_targetLoadingLevel = nullptr;
    }
    // What the levels before this one pulled in and nothing uses any more (this level's objects go at
    // the end of the frame, so its own assets leave at the next unload unless the next level uses them).
    if (m_container) {
        if (std::shared_ptr<Engine::AssetDatabase> assets = m_container->TryResolve<Engine::AssetDatabase>()) {
            assets->UnloadUnheldAssets();
        }
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::LevelLoader)
META_CONTRACTS(Game::LevelLoader)
