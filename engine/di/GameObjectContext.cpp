/*
 * Builds a sub-container for one object tree, fills it from installers, injects the tree and later
 * disposes what it holds. Run() without arguments only finds the scene's container and passes it
 * to Run(parent), which does the work once per context. Teardown is reached from both OnDestroy
 * and the destructor, and m_tornDown lets only the first call dispose.
 */
#include "engine/di/GameObjectContext.h"

#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/SceneContext.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

void GameObjectContext::Reflect(TypeBuilder<GameObjectContext>& builder) {
    builder.Field("m_installers", &GameObjectContext::m_installers);
}

GameObjectContext::~GameObjectContext() {
    Teardown();
    m_container.reset();
}

void GameObjectContext::AddInstaller(MonoInstaller& installer) { m_installers.emplace_back(installer); }

DiContainer& GameObjectContext::container() const {
    if (!m_container) throw DiError("GameObjectContext on '" + gameObject().path() + "' has not run yet");
    return *m_container;
}

void GameObjectContext::Run() {
    if (SceneContext* sceneContext = SceneContext::For(scene())) {
        Run(sceneContext->container());
        return;
    }
    throw DiError("GameObjectContext on '" + gameObject().path() + "': scene '" + scene().name() +
                  "' has no SceneContext that has run; give the context a parent container");
}

void GameObjectContext::Run(DiContainer& parent) {
    if (m_container) throw DiError("GameObjectContext on '" + gameObject().path() + "' has run already");
    m_container = parent.CreateSubContainer("object '" + gameObject().path() + "'");
    DiContainer& container = *m_container;
    container.SetScene(&scene());
    container.SetDefaultParent(&gameObject());
    // Bound by reference, so the container does not own this component, which itself owns the
    // container.
    container.BindInstance(*this);

    // Every listed reference is checked before the first InstallBindings, so a destroyed installer
    // throws with none of them run.
    std::vector<MonoInstaller*> installers;
    for (std::size_t i = 0; i < m_installers.size(); ++i) {
        MonoInstaller* installer = m_installers[i].Get();
        if (!installer) {
            throw DiError("GameObjectContext of " + container.name() + ": installer " + std::to_string(i) +
                          " was destroyed before the context ran");
        }
        installers.push_back(installer);
    }
    if (m_installers.empty()) installers = gameObject().GetComponents<MonoInstaller>();
    for (MonoInstaller* installer : installers) installer->InstallBindings(container);
    // Must follow the installers, since injection resolves what they bound; `this` keeps
    // InjectTree from handing the tree back to this context.
    container.InjectTree(gameObject(), this);
    container.InitializeAll();
}

void GameObjectContext::Teardown() {
    if (!m_container || m_tornDown) return;
    // Set before DisposeAll so a Teardown call made from a Dispose returns at once.
    m_tornDown = true;
    m_container->DisposeAll();
}

void GameObjectContext::OnDestroy() { Teardown(); }

}  // namespace Engine

ENGINE_COMPONENT(Engine::GameObjectContext)
