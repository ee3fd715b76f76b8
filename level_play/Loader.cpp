/*
 * Builds the listed managers once the loader has both its container and its wake-up call, in
 * whichever order they come: the later of Inject and Awake does the work. A faulty entry is logged
 * and skipped, and the remaining ones are still built.
 */
#include "level_play/Loader.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Transform.h"
#include "level_play/BaseManager.h"

namespace Game {

void Loader::Reflect(Engine::TypeBuilder<Loader>& builder) { builder.Field("m_managers", &Loader::m_managers); }

void Loader::Inject(Engine::DiContainer& container) {
    m_diContainer = &container;
    // Injected after waking (created at run time, injected afterwards): build now.
    if (awoken()) CreateManagers();
}

void Loader::Awake() {
    if (m_diContainer) CreateManagers();
}

void Loader::CreateManagers() {
    if (m_created) return;
    // Set before the loop, so an Inject or Awake that arrives during the building cannot start a
    // second pass.
    m_created = true;
    Engine::Time::SetTargetFrameRate(kTargetFrameRate);
    Engine::DiContainer& container = *m_diContainer;
    for (std::size_t i = 0; i < m_managers.size(); ++i) {
        const std::shared_ptr<Engine::PrefabAsset>& manager = m_managers[i];
        if (!manager) {
            Engine::Log::Error("Loader '" + gameObject().name() + "': m_managers[" + std::to_string(i) +
                               "] names no template");
            continue;
        }
        Engine::GameObject& copy = container.InstantiatePrefab(*manager, &gameObject());
        copy.transform().SetLocalPosition(Engine::Vector3(0.0f));
        BaseManager* base = copy.GetComponentInChildren<BaseManager>(true);
        if (!base) {
            Engine::Log::Error("Loader '" + gameObject().name() + "': template '" + manager->file() +
                               "' (m_managers[" + std::to_string(i) + "]) has no manager component");
            continue;
        }
        // Must stay inside the loop: the manager is registered before the next template is
        // instantiated, which is what lets a later manager receive it by injection.
        base->Initialize(container);
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::Loader)
