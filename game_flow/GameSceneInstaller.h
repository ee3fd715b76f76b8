#pragma once

#include "engine/di/MonoInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// The game scene's own services: the level loader and the UI manager placed in the scene. The module
// binding pass binds only module parts and state behaviours, so without this the flow's states and the
// panels would find neither. Both are looked up among the scene's objects on first use: the scene's
// objects do not exist yet when its installers run.
class GameSceneInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<GameSceneInstaller>& builder);

    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Game
