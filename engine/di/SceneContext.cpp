/*
 * Creates a scene's container under a parent, fills it from the listed installers, then injects
 * the scene and finishes the container. Run does all of this, while InstallBindings and Finish
 * expose its two ends to callers that inject the roots themselves. The container pointer doubles
 * as the state: null means not run, and it stays set after Teardown until the destructor releases
 * it.
 */
#include "engine/di/SceneContext.h"

#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

// The container goes before the members it might still point into (installers, the hook).
SceneContext::~SceneContext() {
    // Usually OnDestroy has disposed already and this does nothing; it covers a component
    // destroyed without that call.
    Teardown();
    m_container.reset();
}

void SceneContext::AddInstaller(MonoInstaller& installer) { m_installers.emplace_back(installer); }

DiContainer& SceneContext::container() const {
    if (!m_container) throw DiError("SceneContext on '" + gameObject().path() + "' has not run yet");
    return *m_container;
}

SceneContext* SceneContext::For(const Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        auto* context = root->GetComponentInChildren<SceneContext>(true);
        // A context that has not installed yet is passed over, so callers can use the returned
        // context's container without the exception.
        if (context && context->hasRun()) return context;
    }
    return nullptr;
}

void SceneContext::Run(ProjectContext& project) { Run(project.container()); }

void SceneContext::Run(DiContainer& parent) {
    InstallBindings(parent);
    // The roots as they are now: objects made while injecting come through the container already.
    for (GameObject* root : scene().GetRootGameObjects()) m_container->InjectGameObject(*root);
    Finish();
}

void SceneContext::InstallBindings(DiContainer& parent) {
    // The container is created before the installers run, so a failed installer also uses up the
    // single attempt.
    if (m_container) throw DiError("SceneContext on '" + gameObject().path() + "' has run already");
    Scene& ownScene = scene();
    m_container = parent.CreateSubContainer("scene '" + ownScene.name() + "'");
    DiContainer& container = *m_container;
    // The scene and this context are set before the loop so that installers can already use them.
    container.SetScene(&ownScene);
    container.BindInstance(*this);

    for (std::size_t i = 0; i < m_installers.size(); ++i) {
        // The reference yields null once its object is destroyed, which is reported with the
        // installer's position in the list.
        MonoInstaller* installer = m_installers[i].Get();
        if (!installer) {
            throw DiError("SceneContext of " + container.name() + ": installer " + std::to_string(i) +
                          " was destroyed before the context ran");
        }
        installer->InstallBindings(container);
    }
    if (m_extraBindings) m_extraBindings(container);
}

void SceneContext::Finish() { container().InitializeAll(); }

void SceneContext::Teardown() {
    if (!m_container || m_tornDown) return;
    // Set first so that a disposable reaching Teardown again does not start a second disposal.
    m_tornDown = true;
    m_container->DisposeAll();
}

void SceneContext::OnDestroy() { Teardown(); }

}  // namespace Engine
