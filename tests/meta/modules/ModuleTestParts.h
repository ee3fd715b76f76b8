/*
 * Supplies the parts and the fixture that module tests are built from. JournalingPart wraps a
 * framework base class and writes its hooks to one shared journal, and the small module, view and
 * UI classes derive from it. ModuleFixture binds the controller and command factories in a project
 * container and builds templates whose BindingPassInstaller runs the binding pass when RunContext
 * is called. Module loads go through ScriptedLoadFactory, so a test sets OnExecute to decide what
 * a load does and when it finishes. The journal and the load script are static, which is why the
 * fixture clears them before and after a test.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Observable.h"
#include "engine/di/DiContainer.h"
#include "engine/di/GameObjectContext.h"
#include "engine/di/IInitializable.h"
#include "engine/di/MonoInstaller.h"
#include "meta/commands/ActionCommand.h"
#include "meta/commands/CustomMacroCommandsFactory.h"
#include "meta/commands/ParallelCommand.h"
#include "meta/commands/SequenceCommand.h"
#include "meta/modules/DependedUiBase.h"
#include "meta/modules/LoadModuleByConfigCommand.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "meta/modules/Module.h"
#include "meta/modules/ModuleBindings.h"
#include "meta/modules/ModuleViewBase.h"
#include "meta/modules/ModuleWithArgs.h"
#include "meta/modules/ModulesController.h"
#include "tests/support/EngineFixture.h"

namespace Tests::Modules {

namespace Core = Zarvo::Meta::Core;

// Shared by the parts below: what happened, in order.
inline std::vector<std::string>& Journal() {
    // Made on the first call. The function is inline, so all source files that include this header
    // share one journal.
    static std::vector<std::string> journal;
    return journal;
}

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// Writes its binding hooks and lifecycle to the journal as "<TypeName>.<step>".
template <class Base>
class JournalingPart : public Base {
public:
    Engine::Observable<int>* watched = nullptr;  // subscribed to in OnInit and in OnShow when set
    int initCalls = 0;
    int showCalls = 0;

    // Counts the subscriptions held under one stage. The using lines below make two members of the
    // base callable from tests in the same way.
    std::size_t HeldUnder(Core::BaseModule::SubscriptionStage stage) const {
        return this->SubscriptionCount(Core::BaseModule::SubscriptionKey(stage));
    }
    using Base::FreeSubscribers;
    using Base::SubscriptionCount;
    // Subscribes under a key chosen by the test instead of one of the stages. The base is a
    // template parameter, so the call needs both "this->" and the "template" keyword to be parsed
    // as a member template.
    template <class T, class Callback>
    void SubscribeUnder(const std::string& key, const Engine::ReadOnlyObservable<T>& property, Callback callback) {
        this->template Subscribe<T>(Core::BaseModule::SubscriptionKey(key), property, std::move(callback));
    }

protected:
    // The type name comes before the first dot, and tests cut entries there to learn which part
    // wrote them.
    void Note(const std::string& step) { Journal().push_back(this->TypeName() + "." + step); }
    // The base runs first and the subscription is made last, so a callback that fires while
    // subscribing writes its "init sees" line after "OnInit".
    void OnInit() override {
        Base::OnInit();
        ++initCalls;
        Note("OnInit");
        if (watched) this->Subscribe(*watched, [this](const int& value) { Note("init sees " + std::to_string(value)); });
    }
    void OnShow() override {
        Base::OnShow();
        ++showCalls;
        Note("OnShow");
        if (watched) this->Subscribe(*watched, [this](const int& value) { Note("show sees " + std::to_string(value)); });
    }
    // The mirror of OnShow: the entry is written before the base does its hiding, so whatever that
    // causes appears after "OnHide".
    void OnHide() override {
        Note("OnHide");
        Base::OnHide();
    }
    void OnDeInit() override { Note("OnDeInit"); }
    // This and the next three hooks write their entry before passing the binding on, so an entry
    // marks the start of a step.
    void OnBindingBase(const Core::BaseModule::Binding& binding) override {
        Note("OnBindingBase");
        Base::OnBindingBase(binding);
    }
    void OnBindingBaseInterfaces(const Core::BaseModule::Binding& binding) override {
        Note("OnBindingBaseInterfaces");
        Base::OnBindingBaseInterfaces(binding);
    }
    void OnBindingBaseWithId(const Core::BaseModule::Binding& binding) override {
        // With the id "main" the step reads "OnBindingBaseWithId main". Without an id it ends in a
        // space, since an absent id is written as an empty string.
        Note("OnBindingBaseWithId " + binding.id.value_or(""));
        Base::OnBindingBaseWithId(binding);
    }
    void OnBindingInherited(const Core::BaseModule::Binding& binding) override {
        Note("OnBindingInherited");
        // When the base is BaseModule itself, as for StrayPart, the call is discarded at compile
        // time. An ordinary if would still need BaseModule's version to compile and link.
        if constexpr (!std::is_same_v<Base, Core::BaseModule>) Base::OnBindingInherited(binding);
    }
};

// The extra interface gives tests something besides the class itself to find the module by.
class ShopModule : public JournalingPart<Core::Module>, public IGreeter {
public:
    std::string Greet() const override { return "shop"; }
};
class MapModule : public JournalingPart<Core::Module> {};

struct ShopArgs : Core::BaseModule::AbstractArgs {
    explicit ShopArgs(int value) : value(value) {}
    int value;
};
// Shares the base of ShopArgs but is not the type ArgsModule is declared with, so it can be passed
// as AbstractArgs and still be the wrong kind.
struct OtherArgs : Core::BaseModule::AbstractArgs {};
class ArgsModule : public JournalingPart<Core::ModuleWithArgs<ShopArgs>> {};

class ShopView : public JournalingPart<Core::ModuleViewBase> {
protected:
    void InjectFields(Engine::DiContainer& container) override {
        // A view finds its module: the binding pass bound the module first.
        module = container.Resolve<ShopModule>().get();
    }

public:
    // Not owned, and null until InjectFields has run, so a null after binding shows that the view
    // was never injected.
    ShopModule* module = nullptr;
};
class ShopUi : public JournalingPart<Core::DependedUiBase> {};
// Derived from none of the three kinds.
class StrayPart : public JournalingPart<Core::BaseModule> {
public:
    // Names its own class as its base class, which matches no module, view or UI part. The pass
    // therefore has to treat it as unknown.
    const std::type_info& BaseClass() const override { return typeid(StrayPart); }

protected:
    void BindBaseClass(Engine::DiContainer& container, const std::optional<std::string>& id) override {
        BindAs<StrayPart>(container, id);
    }
};

// A flow state that others find through its interface.
class ILoading {
public:
    virtual ~ILoading() = default;
    virtual bool IsComplete() const = 0;
};
class LoadingStateBehaviour : public Engine::StateMachineBehaviour, public ILoading, public Engine::IInjectable {
public:
    bool IsComplete() const override { return false; }
    // Counting the calls lets a test tell one injection from several, which the pointer alone
    // would not show.
    void Inject(Engine::DiContainer& container) override { controller = container.TryResolve<Core::ModulesController>().get(); ++injections; }
    Core::ModulesController* controller = nullptr;
    int injections = 0;
};

// Notes when the context's ordinary initialisables run, to see the Registrator go first.
class InitialisationProbe : public Engine::IInitializable {
public:
    explicit InitialisationProbe(Engine::DiContainer& container) : m_container(container) {}
    void Initialize() override {
        // The controller is resolved here and not in the constructor, so the count is the one that
        // holds when the context initialises its objects.
        auto controller = m_container.Resolve<Core::ModulesController>();
        Journal().push_back("probe sees " + std::to_string(controller->ModuleContainers().size()) + " modules");
    }

private:
    // A reference, not a share in ownership: the container must outlive the probe.
    Engine::DiContainer& m_container;
};

// What a module template carries: runs the binding pass over its own object.
class BindingPassInstaller : public Engine::MonoInstaller {
public:
    // Read once, during InstallBindings, so a test must set it before the context runs.
    bool withProbe = false;
    void InstallBindings(Engine::DiContainer& container) override {
        Core::ModuleBindings::ExtraBindingsFromObjects(container, {&gameObject()});
        if (withProbe) container.BindInterfacesTo<InitialisationProbe, Engine::IInitializable>().AsSingle();
    }
};

// A module load whose completion the test decides: `onExecute` does the "loading" (builds the module's
// context, or not) and may finish the command there or keep it to finish later.
class ScriptedLoad : public Core::LoadModuleByConfigCommand {
public:
    using LoadModuleByConfigCommand::LoadModuleByConfigCommand;
    // Defined further down, because the body uses ScriptedLoads, which in turn names this class.
    void Execute() override;
    // Makes the completion call public, so a test can end a load after Execute has returned, with
    // success or failure as it chooses.
    void Finish(bool result) { OnCompleted(result); }
};
struct ScriptedLoads {
    // Held weakly: whoever started a load must keep it alive until it completes.
    static std::vector<std::weak_ptr<ScriptedLoad>>& Made() {
        // Entries stay in the list after their load is gone, and locking such an entry then gives
        // null. Tests can use this to see whether a load was kept alive.
        static std::vector<std::weak_ptr<ScriptedLoad>> made;
        return made;
    }
    static std::function<void(ScriptedLoad&)>& OnExecute() {
        static std::function<void(ScriptedLoad&)> onExecute;
        return onExecute;
    }
};
inline void ScriptedLoad::Execute() {
    // With no script set, nothing happens here and the load is left uncompleted until Finish is
    // called. The script receives the load itself, so it can finish it at once or store it for
    // later.
    if (ScriptedLoads::OnExecute()) ScriptedLoads::OnExecute()(*this);
}
class ScriptedLoadFactory : public Core::LoadModuleByConfigCommand::Factory {
public:
    using Core::LoadModuleByConfigCommand::Factory::Factory;
    std::shared_ptr<Core::LoadModuleByConfigCommand> Create(std::shared_ptr<Core::LoadingModuleConfig> config,
                                                            bool onStart) override {
        // The returned pointer is the only strong reference, as the list below keeps a weak one.
        // If the caller drops it, the load ends there.
        auto load = std::make_shared<ScriptedLoad>(std::move(config), onStart);
        ScriptedLoads::Made().push_back(load);
        return load;
    }
};

// Sets the name and mode only. The rest keeps the class defaults, so such a config has no
// installer, scenes or settings unless a test adds them.
inline std::shared_ptr<Core::LoadingModuleConfig> MakeConfig(const std::string& name, Core::LoadingModuleConfig::Mode mode) {
    auto config = std::make_shared<Core::LoadingModuleConfig>();
    config->m_name = name;
    config->m_loadMode = mode;
    return config;
}

// A project container with the registry, the command factories (module loads scripted by the test), and
// module templates built in code.
class ModuleFixture : public EngineFixture {
protected:
    // Leftovers of an earlier test are cleared first. All bindings are then in place before
    // Resolve makes the controller, so it can find the configs and factories it asks for.
    ModuleFixture() {
        Journal().clear();
        ScriptedLoads::Made().clear();
        ScriptedLoads::OnExecute() = nullptr;
        loaderConfigs = std::make_shared<Core::LoaderConfigs>();
        project.BindInstance(loaderConfigs);
        project.BindFactory<Core::MacroCommand, Core::MacroCommandsFactory, Core::CustomMacroCommandsFactory>();
        project.BindFactory<Core::SequenceCommand, Core::SequenceCommand::Factory>();
        project.BindFactory<Core::ParallelCommand, Core::ParallelCommand::Factory>();
        project.BindFactory<Core::ActionCommand, Core::ActionCommand::Factory>();
        // The third type replaces the ordinary factory, so code that asks for
        // LoadModuleByConfigCommand::Factory receives scripted loads without knowing it.
        project.BindFactory<Core::LoadModuleByConfigCommand, Core::LoadModuleByConfigCommand::Factory,
                            ScriptedLoadFactory>();
        project.Bind<Core::ModulesController>().AsSingle();
        controller = project.Resolve<Core::ModulesController>();
    }
    // The script may have captured locals of the test, and being static it would outlive them, so
    // it is dropped here as well as in the constructor.
    ~ModuleFixture() override {
        Journal().clear();
        ScriptedLoads::Made().clear();
        ScriptedLoads::OnExecute() = nullptr;
    }

    // A template root: GameObjectContext and the pass installer, parts added by the test.
    Engine::GameObject& MakeTemplate(const std::string& name) {
        Engine::GameObject& root = Create(name);
        root.AddComponent<Engine::GameObjectContext>();
        root.AddComponent<BindingPassInstaller>();
        return root;
    }
    // The project container is handed to the context, which is how parts in a template reach the
    // controller bound there.
    void RunContext(Engine::GameObject& root) { root.GetComponent<Engine::GameObjectContext>()->Run(project); }
    Engine::DiContainer& ContextOf(Engine::GameObject& root) {
        return root.GetComponent<Engine::GameObjectContext>()->container();
    }
    template <class T>
    T& AddRunModule(const std::string& name) {
        // The module is added before the context runs, so it is bound and registered when the
        // reference is returned.
        Engine::GameObject& root = MakeTemplate(name);
        T& module = root.AddComponent<T>();
        RunContext(root);
        return module;
    }

    // Before the fixture's app goes: contexts dispose into the controller.
    void TearDown() override {
        // The app goes while the controller is still held, because destroying its contexts calls
        // into the controller. Releasing the controller first would break that order.
        servedAssets.reset();
        app.reset();
        controller.reset();
    }

    Engine::DiContainer project{"project"};
    std::shared_ptr<Core::LoaderConfigs> loaderConfigs;
    std::shared_ptr<Core::ModulesController> controller;
};

}  // namespace Tests::Modules
