#pragma once

#include <functional>
#include <memory>

#include "engine/di/Factory.h"
#include "meta/assets/SceneLoadingSettings.h"
#include "meta/commands/AbstractCommand.h"

namespace Engine {
class DiContainer;
class SceneContextRegistry;
class SceneOperation;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// Loads one scene, asynchronously, through the dependency-injection scene loader, which gives the scene a
// container under the project container and runs ExtraBindingsFunc on it before the scene's objects are
// injected.
//
// It completes when its own load does: true once the scene is loaded and announced; false, with an error
// line naming the scene, when the load fails (the loader has logged its reasons by then). Another scene's
// load finishing meanwhile does not count.
class LoadSceneCommand : public AbstractCommand {
public:
    class Factory;

    explicit LoadSceneCommand(SceneLoadingSettings sceneSettings);
    ~LoadSceneCommand() override;

    // Takes the container's scene loader (Engine::SceneContextRegistry).
    void Inject(Engine::DiContainer& container);
    void Execute() override;

    const SceneLoadingSettings& SceneSettings() const { return m_sceneSettings; }

protected:
    // The hook handed to the scene loader for this load; none here.
    virtual std::function<void(Engine::DiContainer&)> ExtraBindingsFunc() const;

    SceneLoadingSettings m_sceneSettings;
    std::shared_ptr<Engine::SceneContextRegistry> _sceneLoader;

private:
    void OnSceneLoaded(const Engine::SceneOperation& operation);
};

// Create(settings) -> a new LoadSceneCommand.
class LoadSceneCommand::Factory : public Engine::Factory<LoadSceneCommand, SceneLoadingSettings> {
public:
    using Engine::Factory<LoadSceneCommand, SceneLoadingSettings>::Factory;
};

}  // namespace Zarvo::Meta::Core
