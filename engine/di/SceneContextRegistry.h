#pragma once

#include <functional>
#include <utility>

namespace Engine {

class ContentErrors;
class DiContainer;
class GameObject;
class PrefabAsset;
class Scene;
class SceneManager;

// Gives every scene the SceneManager loads, blocking or async, its own SceneContext whose container is a
// child of the project container. For each load, through the manager's load hooks:
//   1. before anything of the file is built, a first root object "SceneContext" (held inactive meanwhile)
//      gets the context and one component for each name in the file's "installers" list, in order;
//   2. the installers install into the scene's container, then the extra bindings run;
//   3. the context object wakes, then each root of the file is injected (its object contexts run as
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
    // scene is injected: bindings that depend on how the game loads the scene rather than on the file.
    void SetExtraBindings(std::function<void(Scene& scene, DiContainer& container)> extraBindings) {
        m_extraBindings = std::move(extraBindings);
    }

    DiContainer& project() const { return m_project; }

    // The container of a loaded scene's context; null for a scene that has none (the keep-alive scene).
    static DiContainer* ContainerFor(const Scene& scene);

private:
    void BeforeInstantiate(Scene& scene, const PrefabAsset& file, ContentErrors& errors);
    void BeforeAwake(Scene& scene, GameObject& root);
    void AfterInstantiate(Scene& scene);

    SceneManager& m_scenes;
    DiContainer& m_project;
    std::function<void(Scene&, DiContainer&)> m_extraBindings;
};

}  // namespace Engine
