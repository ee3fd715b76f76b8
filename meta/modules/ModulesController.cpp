/*
 * Keeps the registry of loaded modules and loads, shows, hides and unloads them by name. A show
 * obtains a loader command, runs it, and looks the module up only in the loader's callback.
 * Modules enter the registry from the other side: the Registrator in each module's container adds
 * the module when that container initialises and removes it on disposal. The container list owns
 * the entries, while the two maps point into it, so entering and forgetting a module must keep all
 * three in step. Unloading only starts the removal of objects and scenes; the registry entry goes
 * when they do.
 */
#include "meta/modules/ModulesController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/runtime/Application.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "meta/commands/ActionCommand.h"
#include "meta/commands/MacroCommand.h"
#include "meta/commands/MacroCommandType.h"
#include "meta/commands/MacroCommandsFactory.h"
#include "meta/model/DataModel.h"
#include "meta/modules/LoadModuleByConfigCommand.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/LoadingModuleConfig.h"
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

// Runs `callback` at the end of the frame after the one it starts in, unless the controller is gone.
Engine::Routine AtEndOfNextFrame(std::weak_ptr<const bool> alive, std::function<void()> callback) {
    // A load that completes in frame 10 gets its callback at the end of frame 11. The callback may
    // hold a bare pointer to the controller, so `alive` is tested after both waits, right before
    // the call.
    co_await Engine::NextFrame{};
    co_await Engine::EndOfFrame{};
    if (alive.lock()) callback();
}
}  // namespace

ModulesController::Container::Container(Core::Module& module, ModuleViewBase* view, DependedUiBase* ui)
    : m_module(module), m_view(view), m_ui(ui) {}

void ModulesController::Registrator::Inject(Engine::DiContainer& container) {
    // Resolved at injection because both Initialize and Dispose use it.
    m_controller = container.Resolve<ModulesController>();
}

void ModulesController::Registrator::Initialize() { m_controller->AddModuleFromContainer(*m_container); }

void ModulesController::Registrator::Dispose() { m_controller->RemoveModule(*m_container); }

ModulesController::ModulesController() = default;
ModulesController::~ModulesController() = default;

void ModulesController::Inject(Engine::DiContainer& container) {
    // Kept by address and not owned: building the modules loader and unloading scenes resolve from
    // it later, so it must outlive those calls.
    m_projectContainer = &container;
    m_loaderConfigs = container.Resolve<LoaderConfigs>();
    m_macroCommandsFactory = container.Resolve<MacroCommandsFactory>();
    m_loadModuleByConfigCommandsFactory = container.Resolve<LoadModuleByConfigCommand::Factory>();
    m_actionCommandFactory = container.Resolve<ActionCommand::Factory>();
}

const std::shared_ptr<LoadingModuleConfig>& ModulesController::MainModuleConfig() const {
    return m_loaderConfigs->MainModuleConfig();
}

// Only builds the sequence; the caller executes it. Two data models and three configs, one of them
// null, give four steps. With onStart true, a config that does not load at start still takes a
// step, which completes at once.
std::shared_ptr<ICommand> ModulesController::GetModulesLoader(bool onStart) {
    std::shared_ptr<MacroCommand> sequence = m_macroCommandsFactory->Create(MacroCommandType::Sequence);
    // The records first: every module that loads after them finds its data in place.
    for (const std::shared_ptr<DataModel<>>& model : m_projectContainer->ResolveAll<DataModel<>>()) {
        sequence->Add(model->GetLoader());
    }
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_loaderConfigs->Configs()) {
        // A null entry is skipped because the command's constructor throws for a null config.
        if (config) sequence->Add(m_loadModuleByConfigCommandsFactory->Create(config, onStart));
    }
    return sequence;
}

void ModulesController::ShowModule(const LoadingModuleConfig& loadingConfig) { ShowModule(loadingConfig.Name(), nullptr); }

void ModulesController::ShowModule(const std::string& moduleName, std::shared_ptr<BaseModule::AbstractArgs> args) {
    // The callback may run frames after this call has returned, so it holds its own copies of the
    // name and the arguments.
    std::shared_ptr<ICommand> loader =
        GetModuleLoader(moduleName, [this, moduleName, args](const std::shared_ptr<LoadingModuleConfig>& config) {
            // The config is null for a module registered without one, and then the requested name
            // serves. After a load that brought no such module, GetModule throws
            // ModuleNotFoundError here, not in the code that called ShowModule.
            GetModule(config ? config->Name() : moduleName).Show(args);
        });
    loader->Execute();
}

// Throws ModuleNotFoundError when no module of that name is registered, even if a config for it
// exists.
void ModulesController::HideModule(const std::string& moduleName) { HideModule(GetModule(moduleName)); }

void ModulesController::HideModule(Core::Module& module) {
    // Hiding comes first, so the module's hide handling runs while its objects and scenes still
    // exist.
    module.Hide();
    // A module registered without a config of its name has nothing to say about unloading: it stays.
    std::shared_ptr<LoadingModuleConfig> config = GetLoadModuleConfig(module.TypeName());
    if (config && config->UnloadOnHide()) Unload(*config, module);
}

// Handles the template and the scenes independently, so a config that names both has both removed.
// `module` must not be used after the template step, which may destroy it.
void ModulesController::Unload(const LoadingModuleConfig& config, Core::Module& module) {
    if (config.IsAssetRefValid(m_projectContainer ? m_projectContainer->TryResolve<Engine::AssetDatabase>().get() : nullptr)) {
        // The object of the whole context is destroyed, not just the module component, so the view
        // and UI parts below it go too. The context is null if the module was not injected or its
        // context is already gone.
        if (Engine::Component* context = module.Context()) Engine::Destroy(context->gameObject());
    }
    if (config.Scenes().empty()) return;
    std::shared_ptr<Engine::SceneManager> scenes = m_projectContainer->TryResolve<Engine::SceneManager>();
    if (!scenes) {
        Engine::Log::Error("Module '" + config.Name() + "': no scene manager to unload its scenes with");
        return;
    }
    // A listed scene that is not found by name is passed over.
    for (const SceneLoadingSettings& settings : config.Scenes()) {
        // Nothing waits for the unload; the module leaves the registry when its scene context goes.
        if (Engine::Scene* scene = scenes->GetSceneByName(settings.Name())) scenes->UnloadSceneAsync(*scene);
    }
}

// Gives null when no config has the name. The scan does not stop at the first match, so duplicates
// are noticed: with configs A, B, A, asking for B succeeds and asking for A throws.
std::shared_ptr<LoadingModuleConfig> ModulesController::GetLoadModuleConfig(std::string_view moduleName) const {
    std::shared_ptr<LoadingModuleConfig> found;
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_loaderConfigs->Configs()) {
        if (!config || config->Name() != moduleName) continue;
        if (found) {
            throw std::logic_error("LoaderConfigs: more than one loading config is named '" + std::string(moduleName) +
                                   "' (assets '" + found->guid() + "' and '" + config->guid() + "')");
        }
        found = config;
    }
    return found;
}

// The config is looked up before the registry, so a duplicated config name throws even for a
// loaded module. A registered module needs no config; an unregistered one without a config throws
// ModuleNotFoundError. The returned command does nothing until the caller executes it.
std::shared_ptr<ICommand> ModulesController::GetModuleLoader(const std::string& moduleName, LoadedCallback callback) {
    std::shared_ptr<LoadingModuleConfig> config = GetLoadModuleConfig(moduleName);
    const Container* registered = TryGetContainer(moduleName);
    if (registered && registered->Module()) {
        // Nothing has to load, so this command just reports success, and its completion runs the
        // callback without the frame wait used below.
        std::shared_ptr<ActionCommand> ready =
            m_actionCommandFactory->Create([](const std::function<void(bool)>& done) { done(true); });
        ready->Completed().Add([callback, config](ICommand&, bool) { callback(config); });
        return ready;
    }
    if (!config) throw ModuleNotFoundError(NotFoundText(typeid(LoadingModuleConfig), moduleName));
    // Passing false for onStart makes the module load now, whether or not its config has the
    // LoadOnStart flag.
    std::shared_ptr<LoadModuleByConfigCommand> load = m_loadModuleByConfigCommandsFactory->Create(config, false);
    // The caller lets go of the command once it has started it; the controller holds it until it ends.
    m_runningLoads.push_back(load);
    // Whatever the result: a failed load still ends in the show, which then says what is missing.
    load->Completed().Add([this, alive = std::weak_ptr<const bool>(m_alive), callback, config](ICommand& done, bool) {
        // Must stay ahead of every use of `this`: the command can complete after the controller
        // has been destroyed.
        if (!alive.lock()) return;
        std::erase_if(m_runningLoads, [&done](const std::shared_ptr<ICommand>& running) { return running.get() == &done; });
        Engine::RoutineScheduler* scheduler = Engine::Application::Routines();
        if (!scheduler) throw std::logic_error("ModulesController: no frame loop to wait for the loaded module in");
        // The wait leaves the new container time to initialise and its Registrator time to enter
        // the module, which the callback then looks up by name.
        scheduler->Start(AtEndOfNextFrame(alive, [callback, config] { callback(config); }));
    });
    return load;
}

Module* ModulesController::TryGetModule(std::string_view moduleName) const {
    const Container* container = TryGetContainer(moduleName);
    return container ? container->Module() : nullptr;
}

// Compares each module's current TypeName instead of using the name map, and passes over entries
// whose module is gone. The pointer is valid until that module is forgotten.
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
    // Searched by instance id, so this finds exactly the given object. A module refused for its
    // duplicate name throws here, although the lookup by name finds the one registered first.
    auto it = m_moduleContainerMap.find(module.instanceId());
    if (it == m_moduleContainerMap.end()) throw ModuleNotFoundError(NotFoundText(typeid(Container), module.TypeName()));
    return *it->second;
}

// With several modules shown, the one registered first wins: for A hidden, B shown and C shown,
// the result is B.
Module* ModulesController::GetActiveModule() const {
    for (const std::unique_ptr<Container>& container : m_moduleContainers) {
        Core::Module* module = container->Module();
        if (module && module->IsShowed().Value()) return module;
    }
    return nullptr;
}

void ModulesController::AddModuleFromContainer(Engine::DiContainer& container) {
    std::vector<std::shared_ptr<Core::Module>> modules = container.ResolveAll<Core::Module>();
    // A module template placed inside a module scene also sees the scene's module through its parent
    // container; the context registers the module its own pass bound.
    std::vector<std::shared_ptr<Core::Module>> own;
    for (const std::shared_ptr<Core::Module>& module : modules) {
        if (module && module->Container() == &container) own.push_back(module);
    }
    // If the container sees scene module S and its own module T, only T remains. If it bound none
    // itself, the full list stays in use.
    if (!own.empty()) modules = std::move(own);
    // Several candidates are reported but do not stop registration: the first one is taken.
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
    // The view and the UI part are optional; either may be null in the registry entry.
    std::shared_ptr<ModuleViewBase> view = container.TryResolve<ModuleViewBase>();
    std::shared_ptr<DependedUiBase> ui = container.TryResolve<DependedUiBase>();
    // A refused module gets no context entry, so tearing this container down later cannot remove
    // the module that holds the name.
    if (!AddModule(module, view.get(), ui.get())) return;
    // The id is stored instead of a pointer, so the entry can still be cleared after the module is
    // gone.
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
    // Each entry is allocated separately, so the pointers in both maps stay valid when the vector
    // grows.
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
    // Raised once every map is filled, so listeners can already find the module by name or by
    // object. They receive it after the first show or hide event.
    ModuleAddedEvent.Invoke(module);
    return true;
}

// A container that registered nothing, or whose module has already been removed, has no entry
// here, and the call does nothing.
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
    // Destruction of the module and disposal of its container can both lead here. The second call
    // finds no entry, so ModuleRemoveEvent is raised once per registration.
    if (!m_moduleContainerMap.contains(module.instanceId())) return;
    // Listeners are told before the entries are dropped, so they can still ask for the module's
    // container.
    ModuleRemoveEvent.Invoke(module);
    Forget(module.instanceId());
}

// Works from the id alone and never touches the module, which may no longer exist. Parts already
// missing are tolerated.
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
    // Matched by pointer because the name cannot be asked of a module that is gone. The owning
    // list is cleared last, after both maps have let go of the entry.
    std::erase_if(m_moduleNameContainerMap, [container](const auto& entry) { return entry.second == container; });
    std::erase_if(m_moduleContainers,
                  [container](const std::unique_ptr<Container>& entry) { return entry.get() == container; });
}

}  // namespace Zarvo::Meta::Core
