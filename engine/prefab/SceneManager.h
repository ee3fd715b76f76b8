#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LoadHandle.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/reflect/ContentError.h"

namespace Engine {

class AssetDatabase;
class GameObject;
class PrefabAsset;
class Scene;
class World;
struct AssetEntry;

// What a scene load calls out to while it builds the scene; the scene's dependency-injection context hooks
// in here. Any hook may refuse the load by adding content errors or by throwing: the scene's objects are
// then destroyed at once and the load fails like any other (logged, the loaded scenes left as they were).
struct SceneLoadHooks {
    // The new scene exists, empty, and its file is parsed; nothing of the file is built yet. Objects made
    // here are roots ahead of the file's own.
    std::function<void(Scene& scene, const PrefabAsset& file, ContentErrors& errors)> beforeInstantiate;
    // For every root of the file, after its fields are set and before any Awake.
    std::function<void(Scene& scene, GameObject& root)> beforeAwake;
    // Every root is awake and enabled (Start has not run); before the replaced scenes of a Single load go
    // and before sceneLoaded.
    std::function<void(Scene& scene, ContentErrors& errors)> afterInstantiate;
};

enum class LoadSceneMode {
    Single,    // the new scene replaces every loaded scene except the keep-alive one, and becomes active
    Additive,  // the new scene joins the loaded ones; the active scene stays
};

// An asynchronous scene load or unload, shared by its copies. It completes on the main thread in a
// later frame, successfully or with its error; a default-constructed one reads as done and failed.
class SceneOperation {
public:
    SceneOperation() = default;

    bool IsDone() const { return !m_state || m_state->done; }
    bool Succeeded() const { return m_state && m_state->done && m_state->succeeded; }
    const std::string& error() const { return m_state ? m_state->error : detail::EmptyHandleError(); }
    // The loaded scene while it stays loaded; null before completion, after a failure and for unloads.
    Scene* scene() const;

    // Runs once the operation completes; when it already has, at the end of a later frame.
    void OnCompleted(std::function<void(const SceneOperation&)> callback) const;

private:
    friend class SceneManager;
    SceneOperation(std::shared_ptr<detail::LoadState> state, World* world, std::weak_ptr<const void> managerAlive)
        : m_state(std::move(state)), m_world(world), m_managerAlive(std::move(managerAlive)) {}

    std::shared_ptr<detail::LoadState> m_state;  // `asset` holds the loaded scene's handle (an int)
    World* m_world = nullptr;                    // read only while the manager (which the world outlives) lives
    std::weak_ptr<const void> m_managerAlive;
};

// Loads scene assets into the World and keeps track of the active scene.
//
// Scenes are named after their index address. The build list (content/build.json,
// `{"scenes": ["<scene guid or address>", ...]}`) numbers scenes for LoadScene(int); index 0 is the
// boot scene. Any scene in the index can be loaded by GUID or address.
//
// A load instantiates the scene's roots (Awake and OnEnable have run, Start has not), then, in Single
// mode, unloads every other scene except the keep-alive one and makes the new scene active, then raises
// sceneLoaded. A blocking load's replaced scenes finish unloading at the end of the current frame; an
// asynchronous one's right away, since it completes at the end of a frame. A failed load (unknown scene,
// unreadable file, content errors) logs every error with Log::Error and leaves the loaded scenes as they
// were.
class SceneManager {
public:
    static constexpr const char* kKeepAliveSceneName = "DontDestroyOnLoad";

    // Both must outlive the manager. Whoever runs the frame calls Pump at the end of each frame (the
    // runtime's frameFinished step).
    SceneManager(World& world, AssetDatabase& assets);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Reads <content root>/build.json; every problem goes to `errors` ("content/build.json: /scenes/1: ...").
    // On error the previous build list stays.
    bool LoadBuildList(ContentErrors& errors);
    // GUIDs in build order.
    const std::vector<std::string>& buildList() const { return m_buildList; }
    int sceneCountInBuildSettings() const { return static_cast<int>(m_buildList.size()); }

    // Blocking loads: the new scene, or null on failure (logged). An index outside the build list is a
    // programming error and throws std::out_of_range.
    Scene* LoadScene(std::string_view guidOrAddress, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // For tools: failures go to `errors` and are not logged.
    Scene* LoadScene(std::string_view guidOrAddress, LoadSceneMode mode, ContentErrors& errors);

    SceneOperation LoadSceneAsync(std::string_view guidOrAddress, LoadSceneMode mode = LoadSceneMode::Single);
    SceneOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // The scene's objects go at the end of the frame (World::UnloadScene); the operation completes then.
    // The keep-alive scene cannot be unloaded this way.
    SceneOperation UnloadSceneAsync(Scene& scene);

    // Loaded scenes, in load order, leaving out the keep-alive scene and scenes being unloaded.
    int sceneCount() const;
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetActiveScene() const;
    // False (and nothing changes) for a scene that is unloading or not in this world.
    bool SetActiveScene(Scene& scene);

    // Moves a root object (with its subtree) into the keep-alive scene "DontDestroyOnLoad", which Single
    // loads never unload. Throws std::invalid_argument for an object that is not a root.
    void DontDestroyOnLoad(GameObject& root);
    // Moves a root object into another loaded scene, keeping its world pose.
    void MoveGameObjectToScene(GameObject& root, Scene& scene);
    // Null until something was kept alive.
    Scene* keepAliveScene() const;
    // The keep-alive scene, made now if nothing was kept alive yet (it never becomes the active scene
    // while another one is loaded).
    Scene& EnsureKeepAliveScene();

    // One set of hooks per manager; setting them replaces the previous set (empty hooks unhook).
    void SetLoadHooks(SceneLoadHooks hooks) { m_hooks = std::move(hooks); }
    // Replaces only the beforeAwake hook: runs for every root a load instantiates, after its fields are set
    // and before any Awake.
    void SetBeforeAwake(std::function<void(Scene& scene, GameObject& root)> hook) {
        m_hooks.beforeAwake = std::move(hook);
    }

    // After a scene's objects are instantiated (Awake and OnEnable done, Start not yet).
    Event<Scene&, LoadSceneMode> sceneLoaded;

    // Completes the asynchronous operations that are due; once per frame, after destruction and scene
    // unloads.
    void Pump();

    World& world() const { return m_world; }

private:
    const std::string& BuildGuid(int buildIndex) const;
    const AssetEntry* FindScene(std::string_view key, ContentErrors& errors) const;
    // Builds the scene from parsed data and applies `mode`; null (and the world as it was) on failure.
    Scene* Activate(const AssetEntry& entry, const PrefabAsset& data, LoadSceneMode mode, bool finishUnloadsNow,
                    ContentErrors& errors);
    Scene* FindLoaded(int handle) const;

    World& m_world;
    AssetDatabase& m_assets;
    std::vector<std::string> m_buildList;
    int m_keepAliveHandle = 0;
    SceneLoadHooks m_hooks;
    std::shared_ptr<detail::LoadQueue> m_queue;

    struct PendingUnload {
        std::shared_ptr<detail::LoadState> state;
        int sceneHandle;
    };
    std::vector<PendingUnload> m_unloads;
    // Scene loads waiting for their asset; completed from the database's pump.
    std::vector<std::shared_ptr<detail::LoadState>> m_loads;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace Engine
