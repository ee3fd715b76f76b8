#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/di/Factory.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "meta/modules/DependedUiBase.h"
#include "meta/modules/Module.h"
#include "meta/modules/ModuleViewBase.h"

namespace Engine {
class DiContainer;
}

namespace Zarvo::Meta::Core {

class ActionCommand;
class ICommand;
class LoaderConfigs;
class LoadingModuleConfig;
class MacroCommandsFactory;
class LoadModuleByConfigCommand;

// The one registry of loaded modules, in the project container. A module registers itself when its
// context initialises (Registrator) and is addressed from then on by its TypeName.
class ModulesController {
public:
    // One registered module with the view and UI part of its context.
    class Container {
    public:
        Container(Core::Module& module, ModuleViewBase* view, DependedUiBase* ui);

        // Null once the part is gone.
        Core::Module* Module() const { return m_module.Get(); }
        ModuleViewBase* View() const { return m_view.Get(); }
        DependedUiBase* Ui() const { return m_ui.Get(); }

    private:
        Engine::Ref<Core::Module> m_module;
        Engine::Ref<ModuleViewBase> m_view;
        Engine::Ref<DependedUiBase> m_ui;
    };

    // Bound once in each module context by the binding pass: registers the context's module when the
    // context initialises (before the context's other initialisables) and unregisters it at teardown.
    class Registrator : public Engine::IInitializable, public Engine::IDisposable {
    public:
        explicit Registrator(Engine::DiContainer& container) : m_container(&container) {}
        void Inject(Engine::DiContainer& container);

        void Initialize() override;
        int initializationOrder() const override { return -1; }
        void Dispose() override;

    private:
        Engine::DiContainer* m_container;
        std::shared_ptr<ModulesController> m_controller;
    };

    ModulesController();
    ~ModulesController();
    ModulesController(const ModulesController&) = delete;
    ModulesController& operator=(const ModulesController&) = delete;

    // Takes the loader configuration and the command factories from the project container.
    void Inject(Engine::DiContainer& container);

    Engine::Event<Core::Module&> ModuleAddedEvent;
    Engine::Event<Core::Module&> ModuleRemoveEvent;
    Engine::Event<Core::Module&> OnModuleShowEvent;
    Engine::Event<Core::Module&> OnModuleHideEvent;

    // A sequence, not yet executed, that loads every data model the project container resolves, then
    // every configured module in list order. With onStart, configs without LoadOnStart load nothing.
    std::shared_ptr<ICommand> GetModulesLoader(bool onStart);
    // ShowModule(loadingConfig.Name(), none).
    void ShowModule(const LoadingModuleConfig& loadingConfig);
    // A registered module is shown at once, inside this call. Otherwise its config loads it first, and it
    // is shown at the end of the frame that follows the load's completion (so the new context has
    // initialised and registered); a module that did not register by then throws ModuleNotFoundError
    // from there. A name that is neither registered nor configured throws ModuleNotFoundError here.
    void ShowModule(const std::string& moduleName, std::shared_ptr<BaseModule::AbstractArgs> args);
    // HideModule(GetModule(moduleName)).
    void HideModule(const std::string& moduleName);
    // Hides the module; if its config says UnloadOnHide, destroys its template instance (when the config
    // names a template) and starts unloading each of its scenes. It is unregistered once its context is
    // torn down.
    void HideModule(Core::Module& module);
    // The one config of that name, or null; two configs of one name throw std::logic_error.
    std::shared_ptr<LoadingModuleConfig> GetLoadModuleConfig(std::string_view moduleName) const;

    // Module of TryGetContainer(moduleName), or null.
    Core::Module* TryGetModule(std::string_view moduleName) const;
    // The first container, in registration order, whose module's TypeName is moduleName; null if none.
    const Container* TryGetContainer(std::string_view moduleName) const;
    // As the Try forms; an unknown name throws ModuleNotFoundError "<kind> '<name>' not found".
    Core::Module& GetModule(std::string_view moduleName) const;
    const Container& GetContainer(std::string_view moduleName) const;
    // Throws ModuleNotFoundError for a module that is not registered.
    const Container& GetContainer(const Core::Module& module) const;
    // The module of the first container, in registration order, that is shown; null if none is.
    Core::Module* GetActiveModule() const;
    // The registered modules of kind T, in registration order, looked at as the range is walked.
#ifndef __EMSCRIPTEN__
    template <class T>
    auto GetModulesRealisation() const {
        return m_moduleContainers | std::views::transform([](const std::unique_ptr<Container>& container) -> T* {
                   return dynamic_cast<T*>(container->Module());
               }) |
               std::views::filter([](T* module) { return module != nullptr; });
    }
#else
    // The web's libc++ (emscripten 3.1.6) has no range adaptors yet: the same walk, written out.
    template <class T>
    class ModulesOfKind {
    public:
        class iterator {
        public:
            iterator(const std::vector<std::unique_ptr<Container>>* list, std::size_t at) : m_list(list), m_at(at) { Skip(); }
            T* operator*() const { return dynamic_cast<T*>((*m_list)[m_at]->Module()); }
            iterator& operator++() {
                ++m_at;
                Skip();
                return *this;
            }
            bool operator==(const iterator& other) const { return m_at == other.m_at; }
            bool operator!=(const iterator& other) const { return m_at != other.m_at; }

        private:
            void Skip() {
                while (m_at < m_list->size() && !dynamic_cast<T*>((*m_list)[m_at]->Module())) ++m_at;
            }
            const std::vector<std::unique_ptr<Container>>* m_list;
            std::size_t m_at;
        };
        explicit ModulesOfKind(const std::vector<std::unique_ptr<Container>>& list) : m_list(&list) {}
        iterator begin() const { return iterator(m_list, 0); }
        iterator end() const { return iterator(m_list, m_list->size()); }

    private:
        const std::vector<std::unique_ptr<Container>>* m_list;
    };
    template <class T>
    ModulesOfKind<T> GetModulesRealisation() const {
        return ModulesOfKind<T>(m_moduleContainers);
    }
#endif

    // Registers the module bound in a module context's container, with its view and UI part.
    void AddModuleFromContainer(Engine::DiContainer& container);
    // Unregisters the module registered for that context; nothing for a context with none.
    void RemoveModule(Engine::DiContainer& container);

    const std::vector<std::unique_ptr<Container>>& ModuleContainers() const { return m_moduleContainers; }
    const std::shared_ptr<LoadingModuleConfig>& MainModuleConfig() const;

private:
    struct Registration {
        Engine::Subscription isShowed;
        Engine::Subscription destroying;
    };

    using LoadedCallback = std::function<void(const std::shared_ptr<LoadingModuleConfig>& config)>;

    // A command, subscribed but not executed, that makes sure the module is loaded and then calls
    // `callback` with its config (null for a registered module that has none).
    std::shared_ptr<ICommand> GetModuleLoader(const std::string& moduleName, LoadedCallback callback);
    void Unload(const LoadingModuleConfig& config, Core::Module& module);

    bool AddModule(Core::Module& module, ModuleViewBase* view, DependedUiBase* ui);
    void RemoveModule(Core::Module& module);
    // Drops every entry of the module, announcing nothing.
    void Forget(std::uint64_t moduleId);

    Engine::DiContainer* m_projectContainer = nullptr;
    std::shared_ptr<LoaderConfigs> m_loaderConfigs;
    std::shared_ptr<MacroCommandsFactory> m_macroCommandsFactory;
    std::shared_ptr<Engine::Factory<LoadModuleByConfigCommand, std::shared_ptr<LoadingModuleConfig>, bool>>
        m_loadModuleByConfigCommandsFactory;
    std::shared_ptr<Engine::Factory<ActionCommand, std::function<void(std::function<void(bool)>)>>>
        m_actionCommandFactory;
    // Module loads started for a show, until they complete.
    std::vector<std::shared_ptr<ICommand>> m_runningLoads;
    // Routines waiting to show a module hold it weakly: a controller that is gone shows nothing.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);

    std::vector<std::unique_ptr<Container>> m_moduleContainers;
    std::unordered_map<std::string, Container*> m_moduleNameContainerMap;
    // By the module's instance id: it stays a valid key while the module is torn down.
    std::unordered_map<std::uint64_t, Container*> m_moduleContainerMap;
    std::unordered_map<std::uint64_t, Registration> m_subscribes;
    std::unordered_map<const Engine::DiContainer*, std::uint64_t> m_sceneContextModules;
};

}  // namespace Zarvo::Meta::Core
