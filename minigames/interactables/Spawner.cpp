/*
 * Walks a list one entry per call, with m_currentSpawnIndex holding the place. The mode decides
 * which list is read and whether an entry is copied through the injected container or switched on
 * in the scene. An unusable entry is logged with the owner's name and its index.
 */
#include "minigames/interactables/Spawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Transform.h"

ENGINE_ENUM(Game::Spawner::TypeSpawn, {"SetActive", Game::Spawner::TypeSpawn::SetActive},
            {"Instantiate", Game::Spawner::TypeSpawn::Instantiate})

namespace Game {

void Spawner::Reflect(Engine::TypeBuilder<Spawner>& builder) {
    builder.Field("m_typeSpawn", &Spawner::m_typeSpawn)
        .Field("m_spawnObjects", &Spawner::m_spawnObjects)
        .Field("m_spawnTemplates", &Spawner::m_spawnTemplates)
        .Field("m_spawnPoint", &Spawner::m_spawnPoint)
        .Field("m_currentSpawnIndex", &Spawner::m_currentSpawnIndex)
        .Method("SpawnNextObject", &Spawner::SpawnNextObject);
}

// Measures the list that the current mode reads, so the range check in SpawnNextObject matches the
// list it then indexes.
std::size_t Spawner::EntryCount() const {
    return m_typeSpawn == TypeSpawn::Instantiate ? m_spawnTemplates.size() : m_spawnObjects.size();
}

void Spawner::SpawnNextObject() {
    // The index is a reflected field, so it may start out of range; a negative one ends here just
    // like a used-up list, with no log. Starting from 0 with three entries, the fourth call
    // returns here.
    if (m_currentSpawnIndex < 0 || static_cast<std::size_t>(m_currentSpawnIndex) >= EntryCount()) return;
    const auto index = static_cast<std::size_t>(m_currentSpawnIndex);
    const std::string where = "Spawner '" + gameObject().name() + "' entry " + std::to_string(index);
    Engine::Transform* point = m_spawnPoint.Get();
    if (m_typeSpawn == TypeSpawn::Instantiate) {
        const std::shared_ptr<Engine::PrefabAsset>& prefab = m_spawnTemplates[index];
        // Only copying needs the container, so a spawner that reveals scene objects works without
        // injection.
        if (!prefab) {
            Engine::Log::Error(where + ": m_spawnTemplates names no template");
        } else if (!m_container) {
            Engine::Log::Error(where + ": not injected, cannot copy '" + prefab->file() + "'");
        } else {
            // Under the spawn point, the template's own transform values become local to it.
            m_container->InstantiatePrefab(*prefab, point ? &point->gameObject() : &gameObject());
        }
    } else if (Engine::GameObject* object = m_spawnObjects[index].Get()) {
        object->SetActive(true);
        // Only the position is taken from the spawn point; without one, the object appears where
        // it already stands.
        if (point) object->transform().SetPosition(point->position());
    } else {
        Engine::Log::Error(where + ": m_spawnObjects names no object");
    }
    // A broken entry still uses up its turn, so the rest of the list keeps its order.
    ++m_currentSpawnIndex;
}

}  // namespace Game

ENGINE_COMPONENT(Game::Spawner)
