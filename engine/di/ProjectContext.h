#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class DiContainer;
class Installer;
class MonoInstaller;
class Scene;

// The project-wide context: one container for everything that lives for the whole run, parent of
// every scene's container. Owned by the game's boot code, filled before the first scene loads and torn
// down after the last scene is gone.
//
// Install() runs, in this order: the pre-install hooks (which may still add installers and template
// installers), the context's own bindings (this context, and the SignalBus), the installers in list
// order, the template installers in list order, and then finishes the container (NonLazy objects,
// queued injections, Initialize).
class ProjectContext {
public:
    explicit ProjectContext(std::string name = "project");
    // Tears down if that has not happened yet.
    ~ProjectContext();

    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    DiContainer& container() const { return *m_container; }

    void AddPreInstallHook(std::function<void(ProjectContext&)> hook);

    // By reference the caller keeps the installer alive until Install() has run.
    void AddInstaller(Installer& installer);
    void AddInstaller(std::shared_ptr<Installer> installer);
    // At `index` in the list (clamped to its end), e.g. 0 to run before everything added so far.
    void InsertInstaller(std::size_t index, Installer& installer);
    void InsertInstaller(std::size_t index, std::shared_ptr<Installer> installer);
    std::size_t installerCount() const { return m_installers.size(); }

    // Installers that come with a scene object: an existing MonoInstaller, or a prefab whose copy
    // (made through the container's prefab factory at Install time, no parent) carries MonoInstallers
    // on its root, which then install in component order.
    void AddTemplateInstaller(MonoInstaller& installer);
    void AddTemplateInstaller(std::string prefabGuid);
    std::size_t templateInstallerCount() const { return m_templateInstallers.size(); }
    // The scene template installer copies go to (they serve the whole run, so the game gives the
    // keep-alive scene). Without one they go where the container puts root copies.
    void SetTemplateScene(Scene* scene) { m_templateScene = scene; }

    // Throws DiError when called twice.
    void Install();
    // Disposes the container's disposables (reverse initialisation order); once.
    void Teardown();

    bool installed() const { return m_installed; }
    bool tornDown() const { return m_tornDown; }

private:
    struct TemplateInstaller {
        Ref<MonoInstaller> installer;
        std::string prefabGuid;
    };

    std::unique_ptr<DiContainer> m_container;
    std::vector<std::function<void(ProjectContext&)>> m_preInstallHooks;
    std::vector<std::shared_ptr<Installer>> m_installers;
    std::vector<TemplateInstaller> m_templateInstallers;
    Scene* m_templateScene = nullptr;
    bool m_installed = false;
    bool m_tornDown = false;
};

}  // namespace Engine
