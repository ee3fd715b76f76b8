#pragma once

#include <concepts>
#include <functional>
#include <typeindex>
#include <typeinfo>

#include "engine/di/DiContainer.h"

namespace Zarvo::Meta::Core {

// Binds an existing object under its own class and the interfaces it implements. C++ cannot list a
// class's interfaces at run time, so a class that wants to be found that way lists them once, next to
// its definition in its .cpp:
//     META_CONTRACTS(LoadingState, ILoadingState)
//     META_CONTRACTS(DelayState)                       (its own class only)
// Objects found in loaded content (module parts, animator state behaviours) are bound this way by the
// module binding pass. A class that lists nothing is simply not bound under its own class: resolving it
// then fails with the container's usual error naming the type.
class ContractBindings {
public:
    // Receives the object as a pointer to its complete (most derived) object.
    using Binder = std::function<void(Engine::DiContainer& container, void* completeObject)>;

    template <class T, class... Interfaces>
        requires(std::derived_from<T, Interfaces> && ...)
    static bool Register() {
        return Register(typeid(T), [](Engine::DiContainer& container, void* completeObject) {
            container.BindInterfacesAndSelfTo<T, Interfaces...>().FromInstance(*static_cast<T*>(completeObject));
        });
    }
    // Registering a type again replaces its list. Returns true, for static registrars.
    static bool Register(std::type_index type, Binder binder);
    static bool IsRegistered(std::type_index type);

    // Binds `object`, seen as its dynamic class, under that class and its listed interfaces as a single
    // instance (the container does not own it). False when the class lists nothing; nothing is bound then.
    template <class Base>
        requires std::is_polymorphic_v<Base>
    static bool Bind(Engine::DiContainer& container, Base& object) {
        return BindErased(container, typeid(object), dynamic_cast<void*>(&object));
    }

private:
    static bool BindErased(Engine::DiContainer& container, std::type_index type, void* completeObject);
};

}  // namespace Zarvo::Meta::Core

#define META_CONTRACTS_JOIN2(a, b) a##b
#define META_CONTRACTS_JOIN(a, b) META_CONTRACTS_JOIN2(a, b)
#define META_CONTRACTS(...)                                                                   \
    namespace {                                                                               \
    [[maybe_unused]] const bool META_CONTRACTS_JOIN(g_metaContractsRegistered_, __COUNTER__) = \
        ::Zarvo::Meta::Core::ContractBindings::Register<__VA_ARGS__>();                       \
    }
