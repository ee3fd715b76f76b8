#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Observable.h"
#include "engine/core/Subscription.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// One part of a module (the module proper, its view or its UI part), living in the module's own
// container. Lifecycle: bound (InstallBindings), initialised when injected (Init), shown with arguments
// and hidden any number of times, de-initialised when its object is destroyed. Subscriptions made
// through Subscribe are grouped under the stage that was current when they were made, so each group is
// released when that stage ends: the ones made while shown at Hide, the ones made in OnInit at
// destruction.
class BaseModule : public Engine::Component, public Engine::IInjectable {
public:
    enum class SubscriptionStage : std::int32_t { None = 0, Inactive = 1, Show = 2 };

    // Base of every module's show arguments.
    class AbstractArgs {
    public:
        virtual ~AbstractArgs() = default;
    };

    // Any key: a stage by default, or a name of the part's own choosing.
    using SubscriptionKey = std::variant<SubscriptionStage, std::string>;

    // What a binding hook is told about the binding just made.
    struct Binding {
        Engine::DiContainer& container;
        const std::type_info& contract;
        std::optional<std::string> id;
    };

    static void Reflect(Engine::TypeBuilder<BaseModule>& builder);

    ~BaseModule() override;

    SubscriptionStage CurrentSubscriptionStage() const { return m_stage; }
    const std::shared_ptr<AbstractArgs>& BaseArgs() const { return m_baseArgs; }
    const Engine::ReadOnlyObservable<bool>& IsShowed() const { return m_isShowed; }
    // The container of the module's context; null before InstallBindings.
    Engine::DiContainer* Container() const { return m_container; }
    // The concrete class's name without namespaces: the module's name everywhere.
    std::string TypeName() const;

    // The component's injection method: the part's own fields first (InjectFields), then Init.
    void Inject(Engine::DiContainer& container) final;
    void Init();
    void Show(std::shared_ptr<AbstractArgs> args);
    void Hide();
    // Binds this part into its context: under its base kind, and unless it is that base kind itself,
    // again under the base kind with its TypeName as id and under its own class and interfaces (as
    // listed with META_CONTRACTS).
    void InstallBindings(Engine::DiContainer& container);

    // The kind the part is bound under: Module, ModuleViewBase or DependedUiBase.
    virtual const std::type_info& BaseClass() const = 0;

    // Raised once when the part's object is destroyed, before OnDeInit, while the part is still whole.
    // The registry listens, so it never keeps a part that is gone.
    Engine::Event<BaseModule&> Destroying;

protected:
    BaseModule() = default;

    // Resolve the part's collaborators here; derived classes call their base's first.
    virtual void InjectFields(Engine::DiContainer& /*container*/) {}

    virtual void OnInit() {}
    virtual void OnDeInit() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnBindingBase(const Binding& binding) { OnAnyBindingBase(binding); }
    virtual void OnBindingBaseInterfaces(const Binding& binding) { OnAnyBindingBase(binding); }
    virtual void OnBindingBaseWithId(const Binding& binding) { OnAnyBindingBase(binding); }
    virtual void OnAnyBindingBase(const Binding& /*binding*/) {}
    virtual void OnBindingInherited(const Binding& binding) = 0;

    // Binds this part as the single instance of BaseClass(), with `id` when given. Each base kind
    // implements it with BindAs<ItsOwnClass>.
    virtual void BindBaseClass(Engine::DiContainer& container, const std::optional<std::string>& id) = 0;
    template <class Base>
    void BindAs(Engine::DiContainer& container, const std::optional<std::string>& id) {
        auto binding = container.Bind<Base>();
        binding.FromInstance(static_cast<Base&>(*this));
        if (id) binding.WithId(*id);
    }

    template <class T, class Callback>
    void Subscribe(const Engine::ReadOnlyObservable<T>& property, Callback&& callback) {
        Subscribe<T>(SubscriptionKey(m_stage), property, std::forward<Callback>(callback));
    }
    template <class T, class Callback>
    void Subscribe(const SubscriptionKey& key, const Engine::ReadOnlyObservable<T>& property, Callback&& callback) {
        Engine::Subscription subscription =
            property.Subscribe(typename Engine::ReadOnlyObservable<T>::Observer(std::forward<Callback>(callback)));
        m_subscribeMap[key].push_back(std::move(subscription));
    }
    void FreeSubscribers();
    void FreeSubscribers(const SubscriptionKey& key);
    // How many subscriptions are held under `key`, for the part's own checks.
    std::size_t SubscriptionCount(const SubscriptionKey& key) const;

    void OnDestroy() override;

private:
    SubscriptionStage m_stage = SubscriptionStage::None;
    std::shared_ptr<AbstractArgs> m_baseArgs;
    Engine::Observable<bool> m_isShowed{false};
    std::map<SubscriptionKey, std::vector<Engine::Subscription>> m_subscribeMap;
    Engine::DiContainer* m_container = nullptr;
};

}  // namespace Zarvo::Meta::Core
