/*
 * Binds two components of the scene through factory lambdas, each of which runs a search over the
 * scene's root objects when the container calls it. A component that is absent therefore fails at
 * that call with a std::logic_error, not while the bindings are installed.
 */
#include "game_flow/GameSceneInstaller.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game_flow/LevelLoader.h"
#include "meta/ui/UIManager.h"

namespace Game {

namespace {

// The one T among the scene's objects (inactive ones included), observed, not owned.
template <class T>
std::shared_ptr<T> FindInScene(Engine::Scene& scene) {
    // Roots are tried in order and the first match wins; a second T further on goes unnoticed.
    for (Engine::GameObject* root : scene.GetRootGameObjects()) {
        // Built from an empty owner, the pointer is non-null but has no control block: dropping it
        // deletes nothing, and holding it does not keep the component alive.
        if (T* found = root->GetComponentInChildren<T>(true)) return std::shared_ptr<T>(std::shared_ptr<T>(), found);
    }
    throw std::logic_error("the scene '" + scene.name() + "' has no " + Engine::DiTypeName(typeid(T)) +
                           ", which its GameSceneInstaller binds for the game flow");
}

}  // namespace

void GameSceneInstaller::Reflect(Engine::TypeBuilder<GameSceneInstaller>& builder) { (void)builder; }

void GameSceneInstaller::InstallBindings(Engine::DiContainer& container) {
    // The lambdas capture this scene by reference, so it must still exist when they run.
    Engine::Scene& scene = gameObject().scene();
    container.Bind<LevelLoader>().FromMethod([&scene](Engine::DiContainer&) { return FindInScene<LevelLoader>(scene); }).AsSingle();
    container.Bind<Zarvo::Meta::Core::UIManager>()
        .FromMethod([&scene](Engine::DiContainer&) { return FindInScene<Zarvo::Meta::Core::UIManager>(scene); })
        .AsSingle();
}

}  // namespace Game

ENGINE_COMPONENT(Game::GameSceneInstaller)
