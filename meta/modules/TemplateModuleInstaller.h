#pragma once

#include "engine/di/MonoInstaller.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// Sits on the root of a module template next to its GameObjectContext: when the context installs, it
// runs the module binding pass over the template instance (the object the context places new objects
// under), so the module's parts are bound in the module's own container before they are injected.
class TemplateModuleInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<TemplateModuleInstaller>& builder);

    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Zarvo::Meta::Core
