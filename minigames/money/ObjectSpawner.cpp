/*
 * Creates the next bundle from the spawn list and sends it hopping to its landing point. Awake
 * resets the list, and Spawn needs both a list and an earlier Inject.
 */
#include "minigames/money/ObjectSpawner.h"

#include <stdexcept>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "minigames/money/MoneySpawnList.h"

namespace Game {

void ObjectSpawner::Reflect(Engine::TypeBuilder<ObjectSpawner>& builder) {
    builder.Field("m_spawnList", &ObjectSpawner::m_spawnList)
        .Field("m_target", &ObjectSpawner::m_target)
        .Field("m_jumpDuration", &ObjectSpawner::m_jumpDuration)
        .Field("m_jumpPower", &ObjectSpawner::m_jumpPower)
        .Field("m_jumpsCount", &ObjectSpawner::m_jumpsCount);
}

void ObjectSpawner::Awake() {
    // The list is a shared asset: every sorting table starts it from its first template.
    if (m_spawnList) m_spawnList->Init();
}

Engine::GameObject& ObjectSpawner::Spawn() {
    if (!m_spawnList) throw std::logic_error("ObjectSpawner '" + gameObject().path() + "': no m_spawnList to spawn from");
    if (!m_container) {
        throw std::logic_error("ObjectSpawner '" + gameObject().path() +
                               "': not injected; bundles are made through the container so theirs are too");
    }
    // This already advances the list, so after an empty entry throws, the next call moves on to
    // the following template.
    const std::shared_ptr<Engine::PrefabAsset>& prefab = m_spawnList->GetTemplate();
    if (!prefab) throw std::logic_error("ObjectSpawner '" + gameObject().path() + "': the spawn list holds an empty template");
    // The bundle becomes a child of the spawner.
    Engine::GameObject& bundle = m_container->InstantiatePrefab(*prefab, &gameObject());
    const Engine::Transform* target = m_target.Get();
    // Without a target the bundle lands at the spawner's own position.
    const Engine::Vector3 landing = target ? target->position() : transform().position();
    // The hop plays out over m_jumpDuration, so the caller receives the bundle before it has
    // landed.
    Engine::Tweens::Jump(bundle.transform(), landing, m_jumpPower, m_jumpsCount, m_jumpDuration);
    return bundle;
}

}  // namespace Game

ENGINE_COMPONENT(Game::ObjectSpawner)
