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

// The context of one loaded scene: a container named after the scene ("scene 'Boot'"), child of the
// project container. The scene loader runs it once the scene's objects exist and before they wake:
// Run() installs the listed MonoInstallers in order, then the extra bindings, injects every root of
// the scene (InjectGameObject; object contexts in it run with this container as parent), and finishes
// the container. Destroying the component (the scene unloading) disposes the container's
// disposables.
class SceneContext : public Component {
public:
    ~SceneContext() override;

    // MonoInstallers on objects of this scene, run in the order added.
    void AddInstaller(MonoInstaller& installer);
    const std::vector<Ref<MonoInstaller>>& installers() const { return m_installers; }

    // Run on the scene's container after the installers and before the scene's objects are injected;
    // the scene loader's hook for bindings that depend on how the scene was loaded.
    void SetExtraBindings(std::function<void(DiContainer&)> extraBindings) {
        m_extraBindings = std::move(extraBindings);
    }

    // Throws DiError when it has run already.
    void Run(DiContainer& parent);
    void Run(ProjectContext& project);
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
