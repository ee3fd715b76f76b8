#pragma once

#include <vector>

namespace Engine {
class DiContainer;
class GameObject;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class BaseModule;

// Binds what a loaded module scene or module template brings into the module's container:
//   1. every animator state behaviour below the roots (inactive objects included) under its own class
//      and its interfaces (see ContractBindings), queued for injection;
//   2. every module part below the roots, all modules first, then all views, then all UI parts, each
//      through BaseModule::InstallBindings;
//   3. one ModulesController::Registrator for the container, which registers the module with the
//      controller once the container initialises and unregisters it when the context is torn down.
// Run it once the roots exist and before anything in them is injected, so that parts injected later
// find each other (a view its module). Running it again over the same container binds only what is new.
class ModuleBindings {
public:
    // Where a part of no known kind sorts: after everything else.
    static constexpr int kUnknownOrder = 2147483647;

    static void ExtraBindingsFromObjects(Engine::DiContainer& container, const std::vector<Engine::GameObject*>& roots);

    // 1 for a class derived from Module, 2 for one derived from ModuleViewBase, 3 for DependedUiBase
    // itself or a class derived from it. Anything else (Module and ModuleViewBase themselves included)
    // logs "Unknown base type for <class>" and gives kUnknownOrder.
    static int ClassOrder(const BaseModule& part);
};

}  // namespace Zarvo::Meta::Core
