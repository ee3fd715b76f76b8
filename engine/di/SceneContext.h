#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {

class DiContainer;
class MonoInstaller;
class ProjectContext;
class Scene;

// The context of one loaded scene: a container named after the scene ("scene 'Boot'"), child of the
// project container. Run() installs the listed MonoInstallers in order, then the extra bindings,
// injects every root of the scene (InjectGameObject; object contexts in it run with this container as
// parent), and finishes the container. A loader that builds the scene itself takes the same steps one
// by one: InstallBindings before anything of the scene is built, InjectGameObject on each root before
// it wakes, Finish once every root is up (SceneContextRegistry does this for the SceneManager).
// Destroying the component (the scene unloading) disposes the container's disposables.
//
// Not authored in files: a loaded scene gets its context from the loader, with the installers its file
// names, so a SceneContext written in a file would be a second one.
class SceneContext : public Component {
public:
    ~SceneContext() override;

    // The context of `scene` whose bindings are installed (on a root, or anywhere below one, inactive
    // objects included), or null: the keep-alive scene and scenes loaded without a registry have none.
    static SceneContext* For(const Scene& scene);

    // MonoInstallers on objects of this scene, run in the order added.
    void AddInstaller(MonoInstaller& installer);
    const std::vector<Ref<MonoInstaller>>& installers() const { return m_installers; }

    // Run on the scene's container after the installers and before the scene's objects are injected;
    // the scene loader's hook for bindings that depend on how the scene was loaded.
    void SetExtraBindings(std::function<void(DiContainer&)> extraBindings) {
        m_extraBindings = std::move(extraBindings);
    }

    // Throws DiError when it has run (or installed) already.
    void Run(DiContainer& parent);
    void Run(ProjectContext& project);
    // The first step of Run: makes the container under `parent`, binds this context, runs the installers
    // and then the extra bindings. Throws DiError when it has installed already.
    void InstallBindings(DiContainer& parent);
    // The last step of Run: NonLazy objects, queued injections, Initialize (DiContainer::InitializeAll).
    // Throws DiError before InstallBindings.
    void Finish();
    // True from InstallBindings on.
    bool hasRun() const { return m_container != nullptr; }
    // Throws DiError before Run.
    DiContainer& container() const;

    // Disposes the container's disposables; once. Runs by itself when the component is destroyed.
    void Teardown();

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<MonoInstaller>> m_installers;
    std::function<void(DiContainer&)> m_extraBindings;
    std::unique_ptr<DiContainer> m_container;
    bool m_tornDown = false;
};

}  // namespace Engine
