/*
 * Supplies the binding hook that the inherited Execute passes to the scene loader; the hook runs
 * the module binding pass over the scene's root objects.
 */
#include "meta/assets/LoadModuleSceneCommand.h"

#include <stdexcept>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "meta/modules/ModuleBindings.h"

namespace Zarvo::Meta::Core {

void LoadModuleSceneCommand::ExtraBindings(Engine::DiContainer& container) {
    Engine::Scene* scene = container.scene();
    if (!scene) {
        throw std::logic_error("LoadModuleSceneCommand::ExtraBindings: container " + container.name() +
                               " belongs to no scene");
    }
    ModuleBindings::ExtraBindingsFromObjects(container, scene->GetRootGameObjects());
}

// The hook is a static function and captures nothing, so it does not depend on this command's
// lifetime.
std::function<void(Engine::DiContainer&)> LoadModuleSceneCommand::ExtraBindingsFunc() const { return &ExtraBindings; }

}  // namespace Zarvo::Meta::Core
