#include "meta/modules/ModuleBindings.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/GameObjectContext.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"
#include "meta/modules/BaseModule.h"
#include "meta/modules/ContractBindings.h"
#include "meta/modules/DependedUiBase.h"
#include "meta/modules/Module.h"
#include "meta/modules/ModuleViewBase.h"
#include "meta/modules/ModulesController.h"

namespace Zarvo::Meta::Core {

namespace {

// Whether `object` lies inside an object context of its own (between it and `root`, both included)
// that is not `container`'s: such a module template placed in a scene binds its parts into its own
// container when its context runs, so a module scene's pass leaves them alone.
bool InNestedContext(const Engine::GameObject& object, const Engine::GameObject& root, const Engine::DiContainer& container) {
    for (const Engine::GameObject* at = &object; at; at = at->parent()) {
        if (const auto* context = at->GetComponent<Engine::GameObjectContext>()) {
            if (!context->hasRun() || &context->container() != &container) return true;
        }
        if (at == &root) break;
    }
    return false;
}

void BindStateBehaviours(Engine::DiContainer& container, const std::vector<Engine::GameObject*>& roots) {
    for (Engine::GameObject* root : roots) {
        if (!root) continue;
        for (Engine::Animator* animator : root->GetComponentsInChildren<Engine::Animator>(true)) {
            if (InNestedContext(animator->gameObject(), *root, container)) continue;
            for (Engine::StateMachineBehaviour* behaviour : animator->behaviours()) {
                ContractBindings::Bind(container, *behaviour);
                // Behaviours are no components, so injecting the scene's objects does not reach them.
                container.QueueForInject(*behaviour);
            }
        }
    }
}
}  // namespace

// typeid gives the part's actual class while dynamic_cast accepts a base as well, so the two tests
// together let a subclass of Module or ModuleViewBase through but not the bare base.
// DependedUiBase has no such second test.
int ModuleBindings::ClassOrder(const BaseModule& part) {
    const std::type_info& type = typeid(part);
    if (dynamic_cast<const Module*>(&part) && type != typeid(Module)) return 1;
    if (dynamic_cast<const ModuleViewBase*>(&part) && type != typeid(ModuleViewBase)) return 2;
    if (dynamic_cast<const DependedUiBase*>(&part)) return 3;
    Engine::Log::Error("Unknown base type for " + Engine::DiTypeName(type));
    return kUnknownOrder;
}

void ModuleBindings::ExtraBindingsFromObjects(Engine::DiContainer& container,
                                              const std::vector<Engine::GameObject*>& roots) {
    BindStateBehaviours(container, roots);

    std::vector<std::pair<int, BaseModule*>> parts;
    for (Engine::GameObject* root : roots) {
        if (!root) continue;
        for (BaseModule* part : root->GetComponentsInChildren<BaseModule>(true)) {
            // A part binds into its context once, however often the pass runs over it.
            if (part->Container() == &container) continue;
            if (InNestedContext(part->gameObject(), *root, container)) continue;
            parts.emplace_back(ClassOrder(*part), part);
        }
    }
    // Modules before views before UI parts: a view or UI part injected later finds what it depends on.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const auto& [order, part] : parts) part->InstallBindings(container);

    if (!container.HasLocalBinding<ModulesController::Registrator>()) {
        container
            .BindInterfacesAndSelfTo<ModulesController::Registrator, Engine::IInitializable, Engine::IDisposable>()
            .AsSingle();
    }
}

}  // namespace Zarvo::Meta::Core
