#include "meta/modules/ModulesController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"
#include "meta/modules/ModuleNotFoundError.h"

namespace Zarvo::Meta::Core {

namespace {
std::string NotFoundText(const std::type_info& kind, std::string_view name) {
    return Engine::DiTypeName(kind) + " '" + std::string(name) + "' not found";
}

// "GameCore (Zarvo::Meta::GameCore::GameCoreModule)": the object's name, then its class.
std::string Describe(const Module& module) {
    return module.gameObject().name() + " (" + Engine::DiTypeName(typeid(module)) + ")";
}
}  // namespace

ModulesController::Container::Container(Core::Module& module, ModuleViewBase* view, DependedUiBase* ui)
    : m_module(module), m_view(view), m_ui(ui) {}

void ModulesController::Registrator::Inject(Engine::DiContainer& container) {
    m_controller = container.Resolve<ModulesController>();
}

void ModulesController::Registrator::Initialize() { m_controller->AddModuleFromContainer(*m_container); }

void ModulesController::Registrator::Dispose() { m_controller->RemoveModule(*m_container); }

ModulesController::ModulesController() = default;
ModulesController::~ModulesController() = default;

Module* ModulesController::TryGetModule(std::string_view moduleName) const {
    const Container* container = TryGetContainer(moduleName);
    return container ? container->Module() : nullptr;
}

const ModulesController::Container* ModulesController::TryGetContainer(std::string_view moduleName) const {
    for (const std::unique_ptr<Container>& container : m_moduleContainers) {
        const Core::Module* module = container->Module();
        if (module && module->TypeName() == moduleName) return container.get();
    }
    return nullptr;
}

Module& ModulesController::GetModule(std::string_view moduleName) const {
    if (Core::Module* module = TryGetModule(moduleName)) return *module;
    throw ModuleNotFoundError(NotFoundText(typeid(Core::Module), moduleName));
}

const ModulesController::Container& ModulesController::GetContainer(std::string_view moduleName) const {
    if (const Container* container = TryGetContainer(moduleName)) return *container;
    throw ModuleNotFoundError(NotFoundText(typeid(Container), moduleName));
}

const ModulesController::Container& ModulesController::GetContainer(const Core::Module& module) const {
    auto it = m_moduleContainerMap.find(module.instanceId());
    if (it == m_moduleContainerMap.end()) throw ModuleNotFoundError(NotFoundText(typeid(Container), module.TypeName()));
    return *it->second;
}

Module* ModulesController::GetActiveModule() const {
    for (const std::unique_ptr<Container>& container : m_moduleContainers) {
        Core::Module* module = container->Module();
        if (module && module->IsShowed().Value()) return module;
    }
    return nullptr;
}

void ModulesController::AddModuleFromContainer(Engine::DiContainer& container) {
    std::vector<std::shared_ptr<Core::Module>> modules = container.ResolveAll<Core::Module>();
    if (modules.size() > 1) {
        std::string descriptions;
        for (const std::shared_ptr<Core::Module>& module : modules) {
            if (!descriptions.empty()) descriptions += ", ";
            descriptions += Describe(*module);
        }
        Engine::Log::Error("Found many modules for " + container.name() + " that: " + descriptions);
    }
    if (modules.empty()) {
        Engine::Log::Error("No module found for " + container.name() + ": nothing to register");
        return;
    }
    Core::Module& module = *modules.front();
    std::shared_ptr<ModuleViewBase> view = container.TryResolve<ModuleViewBase>();
    std::shared_ptr<DependedUiBase> ui = container.TryResolve<DependedUiBase>();
    if (!AddModule(module, view.get(), ui.get())) return;
    m_sceneContextModules[&container] = module.instanceId();
}

bool ModulesController::AddModule(Core::Module& module, ModuleViewBase* view, DependedUiBase* ui) {
    const std::string name = module.TypeName();
    // Checked before anything is entered, so a rejected module leaves no trace in the registry.
    if (m_moduleNameContainerMap.contains(name)) {
        Engine::Log::Error("A module named '" + name + "' is registered already; " + Describe(module) +
                           " is not registered");
        return false;
    }
    if (m_moduleContainerMap.contains(module.instanceId())) {
        Engine::Log::Error(Describe(module) + " is registered already");
        return false;
    }
    m_moduleContainers.push_back(std::make_unique<Container>(module, view, ui));
    Container* container = m_moduleContainers.back().get();
    m_moduleContainerMap.emplace(module.instanceId(), container);
    m_moduleNameContainerMap.emplace(name, container);

    Registration& registration = m_subscribes[module.instanceId()];
    // A part destroyed before its context is torn down leaves the registry at once: the registry never
    // hands out a module that is gone.
    registration.destroying = module.Destroying.Subscribe([this](BaseModule& part) {
        if (auto* destroyed = dynamic_cast<Core::Module*>(&part)) RemoveModule(*destroyed);
    });
    // Delivers the current value at once: registering a hidden module raises OnModuleHideEvent here.
    Engine::Ref<Core::Module> watched(module);
    registration.isShowed = module.IsShowed().Subscribe([this, watched](const bool& showed) {
        Core::Module* current = watched.Get();
        if (!current) return;
        if (showed) {
            OnModuleShowEvent.Invoke(*current);
        } else {
            OnModuleHideEvent.Invoke(*current);
        }
    });
    ModuleAddedEvent.Invoke(module);
    return true;
}

void ModulesController::RemoveModule(Engine::DiContainer& container) {
    auto it = m_sceneContextModules.find(&container);
    if (it == m_sceneContextModules.end()) return;
    const std::uint64_t id = it->second;
    auto registered = m_moduleContainerMap.find(id);
    Core::Module* module = registered == m_moduleContainerMap.end() ? nullptr : registered->second->Module();
    if (module) {
        RemoveModule(*module);
    } else {
        // A part that never woke gets no OnDestroy, so nothing told the registry it went; there is
        // nobody left to announce, only entries to drop.
        Forget(id);
    }
}

void ModulesController::RemoveModule(Core::Module& module) {
    if (!m_moduleContainerMap.contains(module.instanceId())) return;
    ModuleRemoveEvent.Invoke(module);
    Forget(module.instanceId());
}

void ModulesController::Forget(std::uint64_t moduleId) {
    auto subscription = m_subscribes.find(moduleId);
    if (subscription != m_subscribes.end()) {
        // Out of the map before disposing: the destruction handler may be the one running right now.
        Registration gone = std::move(subscription->second);
        m_subscribes.erase(subscription);
        gone.isShowed.Dispose();
        gone.destroying.Dispose();
    }
    std::erase_if(m_sceneContextModules, [moduleId](const auto& entry) { return entry.second == moduleId; });
    auto registered = m_moduleContainerMap.find(moduleId);
    if (registered == m_moduleContainerMap.end()) return;
    Container* container = registered->second;
    m_moduleContainerMap.erase(registered);
    std::erase_if(m_moduleNameContainerMap, [container](const auto& entry) { return entry.second == container; });
    std::erase_if(m_moduleContainers,
                  [container](const std::unique_ptr<Container>& entry) { return entry.get() == container; });
}

}  // namespace Zarvo::Meta::Core
