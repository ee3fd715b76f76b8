/*
 * Loads and unloads the scenes of a World and reports the outcome at once or through a
 * SceneOperation. Blocking and asynchronous loads both look up the index entry, get the parsed
 * file from the asset database and meet in Activate, which builds the objects and applies the
 * mode. An operation shares its LoadState with the manager; Pump completes finished unloads and
 * runs the queued completions. Scenes that must be found again later are remembered by integer
 * handle and looked up in the world, because a pointer could outlive its scene.
 */
#include "engine/prefab/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentFiles.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

const std::string kBuildFile = "build.json";

std::string Quote(std::string_view text) { return ContentFiles::Quote(text); }

std::string SceneName(const AssetEntry& entry) {
    if (!entry.address.empty()) return entry.address;
    // No address: the file name without its ".scene.json" style extensions.
    std::string stem = std::filesystem::path(entry.path).filename().string();
    // The cut is at the first dot, so "arena.v2.scene.json" becomes "arena". Without a dot, find
    // returns npos and substr keeps the whole name.
    return stem.substr(0, stem.find('.'));
}

void LogAll(const ContentErrors& errors) {
    for (const ContentError& e : errors.entries()) Log::Error(e.ToString());
}

// The key is the text the caller asked for in a load and the scene's name in an unload; the
// destructor puts it in front of its error text.
std::shared_ptr<detail::LoadState> NewState(std::string key, const std::shared_ptr<detail::LoadQueue>& queue) {
    auto state = std::make_shared<detail::LoadState>(std::move(key), typeid(Scene));
    state->queue = queue;
    return state;
}

// The loaded scene is remembered by handle, not by pointer: the scene may be gone by the time anyone asks.
std::shared_ptr<void> SceneHandleAsset(const Scene& scene) { return std::make_shared<int>(scene.handle()); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------

Scene* SceneOperation::scene() const {
    if (!Succeeded() || !m_state->asset || !m_world) return nullptr;
    if (m_managerAlive.expired()) return nullptr;  // the world may be gone with its manager
    // The handle is looked up afresh on each call, so a scene that has gone since gives null and
    // not a dangling pointer.
    const int handle = *std::static_pointer_cast<int>(m_state->asset);
    for (std::size_t i = 0; i < m_world->sceneCount(); ++i) {
        Scene& s = m_world->sceneAt(i);
        if (s.handle() == handle && !s.IsUnloading()) return &s;
    }
    return nullptr;
}

// The stored lambda holds the state weakly: the state keeps its callbacks, so a strong reference
// would form a cycle and neither would be freed. When it runs, it builds a new SceneOperation from
// the same three parts as this one; if the state is gone, the callback is skipped.
void SceneOperation::OnCompleted(std::function<void(const SceneOperation&)> callback) const {
    if (!m_state || !callback) return;
    std::weak_ptr<detail::LoadState> weak = m_state;
    World* world = m_world;
    std::weak_ptr<const void> alive = m_managerAlive;
    m_state->AddCallback(
        [weak, world, alive, callback = std::move(callback)] {
            if (std::shared_ptr<detail::LoadState> state = weak.lock()) callback(SceneOperation(state, world, alive));
        },
        m_state);
}

// ---------------------------------------------------------------------------------------------------------

SceneManager::SceneManager(World& world, AssetDatabase& assets)
    : m_world(world), m_assets(assets) {
    // The queue reads the frame number live through this pointer, which holds only while the world
    // exists.
    const Clock* clock = &world.clock();
    m_queue = std::make_shared<detail::LoadQueue>([clock] { return clock->frameCount(); });
}

// Fails every load and unload still pending, so operations held by callers read as done and nobody
// waits forever. The callbacks are cleared first, which leaves Complete none to run while the
// manager is being torn down.
SceneManager::~SceneManager() {
    auto fail = [](const std::shared_ptr<detail::LoadState>& state) {
        state->callbacks.clear();
        state->Complete(nullptr, state->key + ": the scene manager closed before the operation finished");
    };
    for (auto& load : m_loads) fail(load);
    for (auto& unload : m_unloads) fail(unload.state);
    m_queue->Clear();
}

// Stops at once when the file can't be read, isn't JSON or has no "scenes" array. After that it
// carries on past each bad entry, so one run reports them all.
bool SceneManager::LoadBuildList(ContentErrors& errors) {
    const std::string file = AssetDatabase::DisplayPath(kBuildFile);
    // The caller's list may already hold errors, so success is judged by growth: with 2 on entry,
    // 2 at the end is a success and 3 a failure.
    const std::size_t before = errors.size();
    std::string text;
    std::string readError;
    if (!ContentFiles::ReadText(std::filesystem::path(m_assets.contentRoot()) / kBuildFile, text, readError)) {
        errors.Add(file, "", readError);
        return false;
    }
    Json doc;
    try {
        doc = JsonText::Parse(text);
    } catch (const Json::exception& e) {
        errors.Add(file, "", "not valid JSON: " + ContentFiles::ParseErrorText(e.what()));
        return false;
    }
    if (!doc.is_object() || !doc.contains("scenes")) {
        errors.Add(file, "", "expected an object with a \"scenes\" array");
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        // An unknown field doesn't stop the reading, but it counts as an error, so the list is
        // rejected at the end.
        if (key != "scenes") errors.Add(file, "/" + key, "unknown field " + Quote(key) + " (expected \"scenes\")");
    }
    const Json& list = doc["scenes"];
    if (!list.is_array()) {
        errors.Add(file, "/scenes", "expected an array of scene GUIDs or addresses, got " + list.dump());
        return false;
    }
    if (list.empty()) errors.Add(file, "/scenes", "the build list needs at least the boot scene");
    std::vector<std::string> guids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "/scenes/" + std::to_string(i);
        if (!list[i].is_string()) {
            errors.Add(file, at, "expected a scene GUID or address, got " + list[i].dump());
            continue;
        }
        const std::string key = list[i].get<std::string>();
        const AssetEntry* entry = m_assets.Find(key);
        if (!entry) {
            errors.Add(
                file, at,
                "no asset with GUID or address " + Quote(key) + " in " + AssetDatabase::DisplayPath("assets.json"));
            continue;
        }
        if (entry->kind != AssetKind::Scene) {
            errors.Add(file, at, Quote(key) + " is a " + std::string(ToString(entry->kind)) + ", not a scene");
            continue;
        }
        // GUIDs are compared, not the keys as written, so a scene listed once by GUID and once by
        // address is still found to be a duplicate.
        if (std::find(guids.begin(), guids.end(), entry->guid) != guids.end()) {
            errors.Add(file, at, "scene " + Quote(key) + " is listed twice");
            continue;
        }
        guids.push_back(entry->guid);
    }
    // Skipped entries leave guids shorter than the file's list, which would shift the build
    // indices after them. The new list is therefore taken over only when nothing was wrong.
    if (errors.size() != before) return false;
    m_buildList = std::move(guids);
    return true;
}

// With 3 scenes, 0 to 2 pass while -1 and 3 throw. The test for negative values must come before
// the cast to size_t, which would turn -1 into a huge index. The reference points into
// m_buildList, so it lasts only until that list is replaced.
const std::string& SceneManager::BuildGuid(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        throw std::out_of_range("SceneManager: build index " + std::to_string(buildIndex) +
                                " is outside the build list (" + std::to_string(m_buildList.size()) + " scenes in " +
                                AssetDatabase::DisplayPath(kBuildFile) + ")");
    }
    return m_buildList[static_cast<std::size_t>(buildIndex)];
}

// Refuses an asset of another kind before anything is loaded. That error points at the entry's
// place in the index, such as /assets/4 for index 4.
const AssetEntry* SceneManager::FindScene(std::string_view key, ContentErrors& errors) const {
    const AssetEntry* entry = m_assets.Find(key);
    if (!entry) {
        errors.Add(AssetDatabase::DisplayPath("assets.json"), "", "no scene with GUID or address " + Quote(key));
        return nullptr;
    }
    if (entry->kind != AssetKind::Scene) {
        errors.Add(AssetDatabase::DisplayPath("assets.json"), "/assets/" + std::to_string(entry->index),
                   Quote(key) + " is a " + std::string(ToString(entry->kind)) + ", not a scene");
        return nullptr;
    }
    return entry;
}

// The order matters: the new scene is created, the hooks and the instantiator fill it, and only
// then are the other scenes touched, so a failure before that has just the new scene to remove.
// With finishUnloadsNow, unloads started here are finished by FinishFrame before the method
// returns; otherwise they wait for the end of the frame.
Scene* SceneManager::Activate(const AssetEntry& entry, const PrefabAsset& data, LoadSceneMode mode,
                              bool finishUnloadsNow, ContentErrors& errors) {
    World& world = m_world;
    // Taken before the new scene exists, so the failure path can go back to it if the active scene
    // has changed in between.
    Scene* previousActive = world.activeScene();
    if (!data.isScene()) {
        errors.Add(AssetDatabase::DisplayPath(entry.path), "",
                   "listed as a scene in the index, but the file holds a single prefab object (expected \"roots\")");
        return nullptr;
    }

    Scene& scene = world.CreateScene(SceneName(entry));
    // Copied: a hook may set other hooks (or take them away) while this load runs.
    const SceneLoadHooks hooks = m_hooks;
    InstantiateOptions options;
    options.assets = &m_assets;
    if (hooks.beforeAwake) {
        // The instantiator passes only the root, so the scene is bound in here to give the hook
        // both.
        options.beforeAwake = [&hooks, &scene](GameObject& root) { hooks.beforeAwake(scene, root); };
    }
    const std::size_t errorsBefore = errors.size();
    bool built = false;
    try {
        if (hooks.beforeInstantiate) hooks.beforeInstantiate(scene, data, errors);
        // A beforeInstantiate hook that added an error has refused the load: building is skipped
        // and built stays false.
        if (errors.size() == errorsBefore) {
            built = PrefabInstantiator::InstantiateScene(data, scene, options, errors).has_value();
        }
        if (built && hooks.afterInstantiate) {
            hooks.afterInstantiate(scene, errors);
            built = errors.size() == errorsBefore;
        }
    } catch (const std::exception& e) {
        // Turning the exception into an entry keeps errors from being empty, so the caller reports
        // this text and not its general "did not load" one.
        errors.Add(AssetDatabase::DisplayPath(entry.path), "", std::string("loading the scene threw: ") + e.what());
        built = false;
    }
    if (!built) {
        // Hooks may have built objects (or the whole scene may be awake already): none of it stays. The scene
        // disappears at the end of the frame and is hidden until then.
        for (GameObject* root : scene.GetRootGameObjects()) DestroyImmediate(*root);
        world.UnloadScene(scene);
        if (previousActive && world.activeScene() != previousActive) world.SetActiveScene(*previousActive);
        if (finishUnloadsNow) world.FinishFrame();
        return nullptr;
    }

    if (mode == LoadSceneMode::Single) {
        // Walking by index relies on UnloadScene leaving a scene in the world until the frame is
        // finished. If it were removed at once, the next scene would slide into its slot and be
        // skipped.
        for (std::size_t i = 0; i < world.sceneCount(); ++i) {
            Scene& other = world.sceneAt(i);
            if (&other != &scene && other.handle() != m_keepAliveHandle) world.UnloadScene(other);
        }
        world.SetActiveScene(scene);
        if (finishUnloadsNow) world.FinishFrame();
    }
    sceneLoaded.Invoke(scene, mode);
    // A sceneLoaded handler may already have started to unload this scene. The result is then null
    // although errors may be empty, which is why the callers that log have a general text ready.
    return scene.isLoaded() && !scene.IsUnloading() ? &scene : nullptr;
}

Scene* SceneManager::LoadScene(std::string_view guidOrAddress, LoadSceneMode mode, ContentErrors& errors) {
    const AssetEntry* entry = FindScene(guidOrAddress, errors);
    if (!entry) return nullptr;
    // data shares ownership of the parsed file, so the file stays valid through Activate even
    // though the database's hold on it is released first.
    std::shared_ptr<PrefabAsset> data = m_assets.LoadNow<PrefabAsset>(entry->guid, errors);
    if (!data) return nullptr;
    // The parsed file is not needed once its objects exist.
    m_assets.Release(entry->guid);
    return Activate(*entry, *data, mode, false, errors);
}

// Runs the overload that collects errors with a list of its own, then logs it. The general text
// goes in only when that list is empty, so a failure always leaves at least one line in the log.
Scene* SceneManager::LoadScene(std::string_view guidOrAddress, LoadSceneMode mode) {
    ContentErrors errors;
    Scene* scene = LoadScene(guidOrAddress, mode, errors);
    if (!scene) {
        if (errors.empty())
            errors.Add(AssetDatabase::DisplayPath(kBuildFile), "", "scene " + Quote(guidOrAddress) + " did not load");
        LogAll(errors);
    }
    return scene;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return LoadScene(BuildGuid(buildIndex), mode); }

// The operation is made before the lookup, so even an unknown key gives the caller something to
// wait on. A scene that is found waits in m_loads for its asset, and the asset's completion
// callback activates it.
SceneOperation SceneManager::LoadSceneAsync(std::string_view guidOrAddress, LoadSceneMode mode) {
    auto state = NewState(std::string(guidOrAddress), m_queue);
    SceneOperation operation(state, &m_world, m_alive);

    ContentErrors errors;
    const AssetEntry* entry = FindScene(guidOrAddress, errors);
    if (!entry) {
        // Still a later frame, like every other completion.
        m_queue->Defer([state, errors] {
            LogAll(errors);
            state->Complete(nullptr, errors.ToString());
        });
        return operation;
    }
    state->guid = entry->guid;
    // Kept here until the asset callback takes it out, so the destructor can fail the loads that
    // are still waiting.
    m_loads.push_back(state);
    // The callback runs later, so it gets copies of the GUID and the index and doesn't rely on the
    // entry pointer still being valid then.
    const std::string guid = entry->guid;
    const std::size_t entryIndex = entry->index;
    std::weak_ptr<const bool> alive = m_alive;
    m_assets.LoadAsync<PrefabAsset>(guid).OnCompleted(
        [this, alive, state, guid, entryIndex, mode](const LoadHandle<PrefabAsset>& handle) {
            // m_alive goes away with the manager, so an expired token means `this` must not be
            // touched. The destructor has failed the state by then.
            if (alive.expired()) return;
            // Removed on success and failure alike, before the state is completed; if it stayed,
            // the destructor would complete it a second time.
            m_loads.erase(std::remove(m_loads.begin(), m_loads.end(), state), m_loads.end());
            if (!handle.Succeeded()) {
                // The database has logged the reasons already.
                state->Complete(nullptr, handle.error());
                return;
            }
            std::shared_ptr<PrefabAsset> data = handle.asset();
            m_assets.Release(guid);
            ContentErrors errors;
            Scene* scene = nullptr;
            // Covers an index that has become shorter since the request: scene stays null and the
            // general error below is reported.
            if (entryIndex < m_assets.entries().size()) {
                scene = Activate(m_assets.entries()[entryIndex], *data, mode, true, errors);
            }
            if (!scene) {
                if (errors.empty())
                    errors.Add(AssetDatabase::DisplayPath(kBuildFile), "", "scene " + guid + " did not load");
                LogAll(errors);
                state->Complete(nullptr, errors.ToString());
                return;
            }
            state->Complete(SceneHandleAsset(*scene), {});
        });
    return operation;
}

SceneOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return LoadSceneAsync(BuildGuid(buildIndex), mode);
}

// Works out a refusal before changing anything. A refused unload is logged now, but its operation
// fails through the queue, so the caller can still attach OnCompleted to it. An accepted one goes
// to the world and waits in m_unloads until Pump finds its handle gone.
SceneOperation SceneManager::UnloadSceneAsync(Scene& scene) {
    auto state = NewState(scene.name(), m_queue);
    SceneOperation operation(state, &m_world, m_alive);
    std::string refusal;
    if (&scene.world() != &m_world) {
        refusal = "scene '" + scene.name() + "' belongs to another world";
    } else if (scene.handle() == m_keepAliveHandle) {
        refusal = std::string("the keep-alive scene '") + kKeepAliveSceneName + "' cannot be unloaded";
    } else if (!scene.isLoaded() || scene.IsUnloading()) {
        // A second request for the same scene ends here too, with a failed operation of its own;
        // the first one is not affected.
        refusal = "scene '" + scene.name() + "' is not loaded or already unloading";
    }
    if (!refusal.empty()) {
        refusal = "SceneManager::UnloadSceneAsync: " + refusal;
        Log::Error(refusal);
        m_queue->Defer([state, refusal] { state->Complete(nullptr, refusal); });
        return operation;
    }
    m_world.UnloadScene(scene);
    // The handle is stored because the scene itself no longer exists when the unload counts as
    // finished.
    m_unloads.push_back({state, scene.handle()});
    return operation;
}

// Unlike GetSceneAt and GetSceneByName, this also returns a scene that is unloading. Pump depends
// on that: an unload is complete only once the scene has left the world.
Scene* SceneManager::FindLoaded(int handle) const {
    World& world = m_world;
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        Scene& s = world.sceneAt(i);
        if (s.handle() == handle) return &s;
    }
    return nullptr;
}

void SceneManager::Pump() {
    const std::uint64_t frame = m_world.clock().frameCount();
    // Finished unloads are moved out first and completed after the loop. A callback that asks for
    // another unload would add to m_unloads and could invalidate the iterator if it ran inside the
    // loop.
    std::vector<PendingUnload> finished;
    for (auto it = m_unloads.begin(); it != m_unloads.end();) {
        if (!FindLoaded(it->sceneHandle)) {
            finished.push_back(std::move(*it));
            it = m_unloads.erase(it);
        } else {
            ++it;
        }
    }
    // An unload has no result object; any non-null value marks the success (scene() stays null: handle 0).
    for (PendingUnload& unload : finished) unload.state->Complete(std::make_shared<int>(0), {});
    m_queue->RunDue(frame);
}

// Uses the same filter as GetSceneAt, so 0 to sceneCount() - 1 are exactly the indices that give a
// scene there.
int SceneManager::sceneCount() const {
    int count = 0;
    World& world = m_world;
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        const Scene& s = world.sceneAt(i);
        if (!s.IsUnloading() && s.handle() != m_keepAliveHandle) ++count;
    }
    return count;
}

Scene* SceneManager::GetSceneAt(int index) const {
    World& world = m_world;
    int seen = 0;
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        Scene& s = world.sceneAt(i);
        if (s.IsUnloading() || s.handle() == m_keepAliveHandle) continue;
        // seen grows only for scenes that pass the filter: with A, the keep-alive scene and B in
        // the world, index 1 gives B. A negative or too large index matches nothing and ends in
        // null.
        if (seen++ == index) return &s;
    }
    return nullptr;
}

// Two scenes can share a name, for instance after two Additive loads of one asset; the first in
// world order is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    World& world = m_world;
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        Scene& s = world.sceneAt(i);
        if (!s.IsUnloading() && s.name() == name) return &s;
    }
    return nullptr;
}

// The fallback leaves out the keep-alive scene, so the result is null when no other scene stays.
Scene* SceneManager::GetActiveScene() const {
    Scene* active = m_world.activeScene();
    if (active && !active->IsUnloading()) return active;
    // The active scene is on its way out: the first scene that stays takes over.
    return GetSceneAt(0);
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (&scene.world() != &m_world || scene.IsUnloading() || !scene.isLoaded()) return false;
    m_world.SetActiveScene(scene);
    return true;
}

// Handle 0 means that no keep-alive scene has been made yet. If one was made but is no longer in
// the world, the lookup gives null and EnsureKeepAliveScene creates a new one.
Scene* SceneManager::keepAliveScene() const { return m_keepAliveHandle ? FindLoaded(m_keepAliveHandle) : nullptr; }

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    // MoveGameObjectToScene makes the same check, but its argument is evaluated first: without
    // this one, a child object would cause the keep-alive scene to be created before the
    // exception.
    if (root.parent()) {
        throw std::invalid_argument("SceneManager::DontDestroyOnLoad: '" + root.path() +
                                    "' is not a root object; only root objects (and their children) can be kept alive");
    }
    MoveGameObjectToScene(root, EnsureKeepAliveScene());
}

Scene& SceneManager::EnsureKeepAliveScene() {
    if (Scene* keepAlive = keepAliveScene()) return *keepAlive;
    World& world = m_world;
    Scene* active = world.activeScene();
    Scene& keepAlive = world.CreateScene(kKeepAliveSceneName);
    // Activate, UnloadSceneAsync and the scene lookups compare against this handle to spare or
    // leave out the keep-alive scene.
    m_keepAliveHandle = keepAlive.handle();
    // The keep-alive scene is never the active one unless it is all there is.
    if (active) world.SetActiveScene(*active);
    return keepAlive;
}

void SceneManager::MoveGameObjectToScene(GameObject& root, Scene& scene) {
    if (root.parent()) {
        throw std::invalid_argument("SceneManager::MoveGameObjectToScene: '" + root.path() + "' is not a root object");
    }
    // Tested before the same-scene shortcut, so an object whose own scene is unloading is refused
    // as well.
    if (&scene.world() != &root.world() || scene.IsUnloading()) {
        throw std::invalid_argument("SceneManager::MoveGameObjectToScene: scene '" + scene.name() +
                                    "' is not loaded in the world of '" + root.path() + "'");
    }
    if (&root.scene() == &scene) return;
    // Scenes only take new roots through reparenting: hang the object under a temporary root of the target
    // scene, then make it a root there. The carrier sits at the origin, so the world pose is unchanged.
    GameObject& carrier = scene.CreateGameObject("SceneMoveCarrier");
    root.SetParent(&carrier, true);
    // The object must be off the carrier before the carrier is destroyed, or it would go with it
    // as a child.
    root.SetParent(nullptr, true);
    DestroyImmediate(carrier);
}

}  // namespace Engine
