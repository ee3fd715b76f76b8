#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class MoneySpawnList;

// Throws the next bundle of its list onto the table: a copy of the template, made through the
// container so the bundle's own collaborators are injected, hops from the spawner to the target.
class ObjectSpawner : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<ObjectSpawner>& builder);

    void Inject(Engine::DiContainer& container) override { m_container = &container; }

    // The new bundle. Throws std::logic_error without a list or a container.
    Engine::GameObject& Spawn();

    std::shared_ptr<MoneySpawnList> m_spawnList;
    Engine::Ref<Engine::Transform> m_target;
    float m_jumpDuration = 0.25f;  // seconds
    float m_jumpPower = 0.1f;      // world units
    int m_jumpsCount = 1;

protected:
    void Awake() override;

private:
    Engine::DiContainer* m_container = nullptr;
};

}  // namespace Game
