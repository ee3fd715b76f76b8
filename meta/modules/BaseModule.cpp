#include "meta/modules/BaseModule.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "meta/modules/ContractBindings.h"

namespace Zarvo::Meta::Core {

void BaseModule::Reflect(Engine::TypeBuilder<BaseModule>& /*builder*/) {}

BaseModule::~BaseModule() = default;

std::string BaseModule::TypeName() const { return Engine::TypeRegistry::DisplayName(typeid(*this)); }

void BaseModule::Inject(Engine::DiContainer& container) {
    InjectFields(container);
    Init();
}

void BaseModule::Init() {
    m_stage = SubscriptionStage::Inactive;
    OnInit();
}

void BaseModule::Show(std::shared_ptr<AbstractArgs> args) {
    m_baseArgs = std::move(args);
    // Whatever OnShow subscribes to is released again by the next Hide.
    m_stage = SubscriptionStage::Show;
    OnShow();
    // Raised last, so whoever watches IsShowed already finds the new arguments.
    m_isShowed.SetValue(true);
}

void BaseModule::Hide() {
    m_isShowed.SetValue(false);
    FreeSubscribers(SubscriptionStage::Show);
    OnHide();
    m_baseArgs.reset();
    m_stage = SubscriptionStage::Inactive;
}

void BaseModule::InstallBindings(Engine::DiContainer& container) {
    m_container = &container;
    BindBaseClass(container, std::nullopt);
    OnBindingBase(Binding{container, BaseClass(), std::nullopt});
    if (typeid(*this) == BaseClass()) {
        // The base kinds implement no interfaces of their own, so there is nothing more to bind.
        OnBindingBaseInterfaces(Binding{container, BaseClass(), std::nullopt});
        return;
    }
    const std::string id = TypeName();
    BindBaseClass(container, id);
    OnBindingBaseWithId(Binding{container, BaseClass(), id});
    ContractBindings::Bind(container, *this);
    OnBindingInherited(Binding{container, typeid(*this), std::nullopt});
}

void BaseModule::FreeSubscribers() { FreeSubscribers(SubscriptionKey(m_stage)); }

void BaseModule::FreeSubscribers(const SubscriptionKey& key) {
    auto it = m_subscribeMap.find(key);
    if (it == m_subscribeMap.end()) return;
    // Taken out first: a disposer may run code that subscribes under the same key again.
    std::vector<Engine::Subscription> subscriptions = std::move(it->second);
    it->second.clear();
    for (Engine::Subscription& subscription : subscriptions) subscription.Dispose();
}

std::size_t BaseModule::SubscriptionCount(const SubscriptionKey& key) const {
    auto it = m_subscribeMap.find(key);
    return it == m_subscribeMap.end() ? 0 : it->second.size();
}

void BaseModule::OnDestroy() {
    Destroying.Invoke(*this);
    OnDeInit();
    FreeSubscribers(SubscriptionStage::Inactive);
    m_stage = SubscriptionStage::None;
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::BaseModule)
