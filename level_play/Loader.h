#pragma once

#include <memory>
#include <vector>

#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class PrefabAsset;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The game scene's manager loader: builds the long-lived managers from their templates, as its
// children, and registers each in the scene container. List order matters: a manager that receives
// another by injection (input needs the camera) must come after it.
class Loader : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<Loader>& builder);

    static constexpr int kTargetFrameRate = 60;

    void Inject(Engine::DiContainer& container) override;

    std::vector<std::shared_ptr<Engine::PrefabAsset>> m_managers;
    Engine::DiContainer* m_diContainer = nullptr;

protected:
    void Awake() override;

private:
    void CreateManagers();

    bool m_created = false;
};

}  // namespace Game
