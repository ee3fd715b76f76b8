#pragma once

#include <functional>

#include "engine/di/Factory.h"
#include "meta/assets/LoadSceneCommand.h"

namespace Zarvo::Meta::Core {

// Loads a scene that makes up a module: the module binding pass runs on the scene's container, so the
// module, its view and its UI part are bound (and the module registers) as the scene comes up.
class LoadModuleSceneCommand : public LoadSceneCommand {
public:
    class Factory;

    using LoadSceneCommand::LoadSceneCommand;

    // The module binding pass over the roots of the scene that owns `container` (its scene context's
    // container). Throws std::logic_error for a container that belongs to no scene.
    static void ExtraBindings(Engine::DiContainer& container);

protected:
    std::function<void(Engine::DiContainer&)> ExtraBindingsFunc() const override;
};

// Create(settings) -> a new LoadModuleSceneCommand.
class LoadModuleSceneCommand::Factory : public Engine::Factory<LoadModuleSceneCommand, SceneLoadingSettings> {
public:
    using Engine::Factory<LoadModuleSceneCommand, SceneLoadingSettings>::Factory;
};

}  // namespace Zarvo::Meta::Core
