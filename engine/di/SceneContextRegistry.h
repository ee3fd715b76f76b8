#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class ContentErrors;
class DiContainer;
class GameObject;
class PrefabAsset;
class Scene;
class SceneManager;
class SceneOperation;
enum class LoadSceneMode;

// Gives every scene the SceneManager loads, blocking or async, its own SceneContext whose container is a
// child of the project container. For each load, through the manager's load hooks:
//   1. before anything of the file is built, a first root object "SceneContext" (held inactive meanwhile)
//      gets the context and one component for each name in the file's "installers" list, in order;
//   2. the installers install into the scene's container and the context object wakes;
//   3. once the file's roots are built (held inactive, fields set), the extra bindings run, so they can
//      look at the scene's objects; then each root is injected (its object contexts run as
//      sub-containers) before it wakes;
//   4. once every root is awake, the container is finished: NonLazy objects, then IInitializable.
// Unloading the scene destroys the context object, which disposes the container (IDisposable, in reverse
// order). The context object is the scene's first root and scenes go from their last root, so the
// scene's own objects are gone by then: services outlive what uses them, and a scene component bound
// as an IDisposable gets its OnDestroy instead. The keep-alive scene is never loaded, so it has no
// context.
//
// An installer name that is not a registered component type, or names one that cannot be created from
// content or is not a MonoInstaller, is a content error at "<scene file>: /installers/<n>"; the load
// then fails like any other (logged, nothing of the scene left).
//
// One registry per manager: it takes the manager's load hooks and gives them back empty when it goes.
// The manager and the project container must outlive it, and the project container every scene loaded.
class SceneContextRegistry {
public:
    static constexpr const char* kContextObjectName = "SceneContext";

    SceneContextRegistry(SceneManager& scenes, DiContainer& project);
    ~SceneContextRegistry();
    SceneContextRegistry(const SceneContextRegistry&) = delete;
    SceneContextRegistry& operator=(const SceneContextRegistry&) = delete;

    // Runs on each loaded scene's container after the file's installers and before any object of the
    // scene is injected, with the file's roots already built: bindings that depend on how the game loads
    // the scene rather than on the file.
    void SetExtraBindings(std::function<void(Scene& scene, DiContainer& container)> extraBindings) {
        m_extraBindings = std::move(extraBindings);
    }

    // The dependency-injection scene loader: SceneManager::LoadSceneAsync, with `extraBindings` run on
    // this load's container only (after the registry's own extra bindings, at the same moment). The load
    // is matched to its scene by the key it was asked with (GUID or address), so a second load of the same
    // scene requested earlier through the manager directly would take the hook instead.
    SceneOperation LoadSceneAsync(std::string_view guidOrAddress, LoadSceneMode mode,
                                  std::function<void(DiContainer&)> extraBindings);

    DiContainer& project() const { return m_project; }
    SceneManager& scenes() const { return m_scenes; }

    // The container of a loaded scene's context; null for a scene that has none (the keep-alive scene).
    static DiContainer* ContainerFor(const Scene& scene);

private:
    void BeforeInstantiate(Scene& scene, const PrefabAsset& file, ContentErrors& errors);
    void BeforeAwake(Scene& scene, GameObject& root);
    void AfterInstantiate(Scene& scene);

    // Runs the extra bindings waiting for `scene`, once.
    void RunPendingExtras(Scene& scene);

    struct ExpectedLoad {
        std::uint64_t id;
        std::string key;
        std::function<void(DiContainer&)> bindings;
    };
    struct PendingExtras {
        int sceneHandle;
        std::function<void()> run;
    };

    SceneManager& m_scenes;
    DiContainer& m_project;
    std::function<void(Scene&, DiContainer&)> m_extraBindings;
    std::vector<ExpectedLoad> m_expected;
    std::vector<PendingExtras> m_pending;
    std::uint64_t m_nextLoadId = 0;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace Engine
