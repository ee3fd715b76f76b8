#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/di/DiBinding.h"

namespace Engine {

// The fluent face of one binding, typed by the class the binding produces. The binding is already
// registered when the builder is handed out; each call refines it, in any order:
//     container.Bind<IInput>().To<Input>().AsSingle().NonLazy();
// Without AsSingle a binding is transient: every Resolve makes a new object. Instances are single.
template <class C>
class BindingBuilder {
public:
    explicit BindingBuilder(std::shared_ptr<Detail::DiBinding> binding) : m_binding(std::move(binding)) {}

    // One object for every Resolve of every contract of this binding, made on first use.
    BindingBuilder& AsSingle() {
        m_binding->scope = Detail::DiScope::Single;
        return *this;
    }
    // A new object for every Resolve.
    BindingBuilder& AsTransient() {
        m_binding->scope = Detail::DiScope::Transient;
        return *this;
    }
    // Only ResolveId with this id finds the binding; plain Resolve looks for bindings without one.
    BindingBuilder& WithId(std::string id) {
        m_binding->id = std::move(id);
        return *this;
    }
    // Made when the container resolves its roots, even if nothing asks for it.
    BindingBuilder& NonLazy() {
        m_binding->nonLazy = true;
        return *this;
    }

    // An existing object. A reference or raw pointer is not owned: the caller (or the scene, for a
    // component) keeps it alive while the container may hand it out; a destroyed scene object makes
    // later Resolves fail. A shared_ptr is shared. The instance is not injected by binding it; queue
    // it (QueueForInject) when it wants its Inject call.
    BindingBuilder& FromInstance(C& instance) { return SetInstance(Detail::Borrow(&instance), &instance); }
    BindingBuilder& FromInstance(C* instance) {
        if (!instance) Detail::ThrowNullInstance(typeid(C));
        return FromInstance(*instance);
    }
    BindingBuilder& FromInstance(std::shared_ptr<C> instance) {
        if (!instance) Detail::ThrowNullInstance(typeid(C));
        C* raw = instance.get();
        return SetInstance(std::move(instance), raw);
    }

    // The object comes from `method`, called with the container that holds the binding. What it
    // returns is used as is (not injected); returning null makes the Resolve fail.
    BindingBuilder& FromMethod(std::function<std::shared_ptr<C>(DiContainer&)> method) {
        m_binding->create = [method = std::move(method)](DiContainer& owner, DiContainer&) {
            std::shared_ptr<C> made = method(owner);
            std::shared_ptr<const Liveness> liveness = Detail::LivenessOf(made.get());
            return Detail::DiMade{std::move(made), std::move(liveness)};
        };
        return *this;
    }

    // The object is the first C found in a new copy of the prefab (depth first, inactive objects
    // included), made through the container's prefab factory and injected by it. The copy belongs to
    // its scene; the container does not own it.
    BindingBuilder& FromNewPrefab(std::string prefabGuid) {
        m_binding->create = [guid = std::move(prefabGuid)](DiContainer& owner, DiContainer&) {
            return Detail::FromPrefab(owner, guid, typeid(C), &Detail::CastObject<C>);
        };
        return *this;
    }

protected:
    BindingBuilder& SetInstance(std::shared_ptr<void> object, C* raw) {
        m_binding->instance = Detail::DiMade{std::move(object), Detail::LivenessOf(raw)};
        m_binding->instanceIdentity = Detail::Identity(raw);
        m_binding->scope = Detail::DiScope::Single;
        m_binding->create = nullptr;
        return *this;
    }

    std::shared_ptr<Detail::DiBinding> m_binding;
};

// What Bind<T>() returns: a builder for T that can still switch to an implementation class.
template <class T>
class ContractBindingBuilder : public BindingBuilder<T> {
public:
    using BindingBuilder<T>::BindingBuilder;

    // Resolving T makes (or finds) an Impl.
    template <class Impl>
        requires std::derived_from<Impl, T>
    BindingBuilder<Impl> To() {
        Detail::DiBinding& binding = *this->m_binding;
        binding.contracts.front().upcast = &Detail::Upcast<T, Impl>;
        binding.concrete = &typeid(Impl);
        binding.create = Detail::DefaultCreator<Impl>();
        return BindingBuilder<Impl>(this->m_binding);
    }

    ContractBindingBuilder& WithId(std::string id) {
        BindingBuilder<T>::WithId(std::move(id));
        return *this;
    }
};

}  // namespace Engine
