#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class DiContainer;
class GameObject;
class PrefabAsset;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Brings in the next object of a list at a spawn point, one per call: either reveals an object already
// in the scene or builds a fresh copy of a template.
class Spawner : public Engine::Component, public Engine::IInjectable {
public:
    enum class TypeSpawn : std::int32_t { SetActive = 0, Instantiate = 1 };

    static void Reflect(Engine::TypeBuilder<Spawner>& builder);

    void Inject(Engine::DiContainer& container) override { m_container = &container; }

    // Does nothing once the list is used up.
    void SpawnNextObject();
    int CurrentSpawnIndex() const { return m_currentSpawnIndex; }

    TypeSpawn m_typeSpawn = TypeSpawn::SetActive;
    // Scene objects to reveal (SetActive).
    std::vector<Engine::Ref<Engine::GameObject>> m_spawnObjects;
    // Templates to copy (Instantiate); a template is an asset, not a scene object, so it has its own list.
    std::vector<std::shared_ptr<Engine::PrefabAsset>> m_spawnTemplates;
    Engine::Ref<Engine::Transform> m_spawnPoint;

private:
    std::size_t EntryCount() const;

    int m_currentSpawnIndex = 0;
    Engine::DiContainer* m_container = nullptr;
};

}  // namespace Game
