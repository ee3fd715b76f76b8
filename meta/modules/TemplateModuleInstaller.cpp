/*
 * Runs the module binding pass over a single root, the container's default parent, and throws
 * std::logic_error before anything is bound when there is none.
 */
#include "meta/modules/TemplateModuleInstaller.h"

#include <stdexcept>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/modules/ModuleBindings.h"

namespace Zarvo::Meta::Core {

void TemplateModuleInstaller::Reflect(Engine::TypeBuilder<TemplateModuleInstaller>&) {}

void TemplateModuleInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::GameObject* root = container.defaultParent();
    if (!root) {
        throw std::logic_error("TemplateModuleInstaller on '" + gameObject().path() + "': container " +
                               container.name() + " places objects nowhere (it is not an object context's)");
    }
    // The pass takes a list of roots; here it holds just the one, already known to be non-null.
    ModuleBindings::ExtraBindingsFromObjects(container, std::vector<Engine::GameObject*>{root});
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::TemplateModuleInstaller)
