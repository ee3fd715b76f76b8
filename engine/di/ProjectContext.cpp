/*
 * Collects hooks and installers in lists, then runs them once against a container it owns and
 * finishes that container. The Add and Insert calls only queue work; nothing touches the container
 * until Install walks the lists. Installers passed by reference and by shared pointer share one
 * list, so they keep a single order. Install and Teardown are each guarded by a flag, and the
 * destructor goes through the same Teardown.
 */
#include "engine/di/ProjectContext.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/Installer.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

std::shared_ptr<Installer> Borrowed(Installer& installer) {
    // Aliasing an empty shared_ptr gives a non-null pointer with no control block, so it passes
    // the null check in InsertInstaller yet never deletes the caller's object.
    return std::shared_ptr<Installer>(std::shared_ptr<Installer>(), &installer);
}

}  // namespace

ProjectContext::ProjectContext(std::string name) : m_container(std::make_unique<DiContainer>(std::move(name))) {}

ProjectContext::~ProjectContext() { Teardown(); }

void ProjectContext::AddPreInstallHook(std::function<void(ProjectContext&)> hook) {
    if (hook) m_preInstallHooks.push_back(std::move(hook));
}

void ProjectContext::AddInstaller(Installer& installer) { m_installers.push_back(Borrowed(installer)); }

void ProjectContext::AddInstaller(std::shared_ptr<Installer> installer) {
    if (installer) m_installers.push_back(std::move(installer));
}

void ProjectContext::InsertInstaller(std::size_t index, Installer& installer) {
    InsertInstaller(index, Borrowed(installer));
}

void ProjectContext::InsertInstaller(std::size_t index, std::shared_ptr<Installer> installer) {
    if (!installer) return;
    // With three installers queued, index 10 becomes 3 and the insert appends; without the clamp
    // the iterator would run past the end.
    index = std::min(index, m_installers.size());
    m_installers.insert(m_installers.begin() + static_cast<std::ptrdiff_t>(index), std::move(installer));
}

void ProjectContext::AddTemplateInstaller(MonoInstaller& installer) {
    m_templateInstallers.push_back({Ref<MonoInstaller>(installer), std::string()});
}

void ProjectContext::AddTemplateInstaller(std::string prefabGuid) {
    m_templateInstallers.push_back({Ref<MonoInstaller>(), std::move(prefabGuid)});
}

void ProjectContext::Install() {
    DiContainer& container = *m_container;
    if (m_installed) throw DiError("project context " + container.name() + " is already installed");
    // Set before any hook runs, so a nested Install throws, and Teardown still disposes the
    // container if a later step throws.
    m_installed = true;

    // By index throughout: a hook or installer may add to the lists it is run from.
    for (std::size_t i = 0; i < m_preInstallHooks.size(); ++i) {
        // Copied because a hook that adds another hook can reallocate the vector while this one is
        // executing.
        const std::function<void(ProjectContext&)> hook = m_preInstallHooks[i];
        hook(*this);
    }

    container.BindInstance(*this);
    SignalBus::Install(container);

    for (std::size_t i = 0; i < m_installers.size(); ++i) {
        const std::shared_ptr<Installer> installer = m_installers[i];
        installer->InstallBindings(container);
    }

    // Checked only now because hooks and installers may have queued template installers up to this
    // point.
    if (m_templateScene && !m_templateInstallers.empty()) container.SetScene(m_templateScene);
    for (std::size_t i = 0; i < m_templateInstallers.size(); ++i) {
        const TemplateInstaller entry = m_templateInstallers[i];
        // An empty GUID marks an entry that refers to an existing installer object.
        if (entry.prefabGuid.empty()) {
            MonoInstaller* installer = entry.installer.Get();
            if (!installer) {
                throw DiError("project context " + container.name() + ": template installer " +
                              std::to_string(i) + " was destroyed before Install");
            }
            installer->InstallBindings(container);
            continue;
        }
        GameObject& copy = container.InstantiatePrefab(entry.prefabGuid);
        const std::vector<MonoInstaller*> installers = copy.GetComponents<MonoInstaller>();
        if (installers.empty()) {
            throw DiError("project context " + container.name() + ": template installer prefab " +
                          entry.prefabGuid + " has no MonoInstaller on its root '" + copy.name() + "'");
        }
        for (MonoInstaller* installer : installers) installer->InstallBindings(container);
    }
    if (m_templateScene && !m_templateInstallers.empty()) container.SetScene(nullptr);

    // Comes last so that objects created here can resolve bindings from every installer above.
    container.InitializeAll();
}

void ProjectContext::Teardown() {
    if (!m_installed || m_tornDown) return;
    // Set before disposing, so a Teardown call made by a disposable returns at once.
    m_tornDown = true;
    m_container->DisposeAll();
}

}  // namespace Engine
