#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class DiContainer;
class GameObject;

// A class that takes its collaborators in one explicit method, `void Inject(DiContainer&)`.
template <class T>
concept DiInjectable = requires(T& object, DiContainer& container) { object.Inject(container); };

// What the container can build itself: a plain class (scene objects come from instances or prefabs)
// with a constructor taking the container, or else a default constructor.
template <class T>
concept DiConstructible = !std::is_abstract_v<T> && !std::derived_from<T, Object> &&
                          (std::constructible_from<T, DiContainer&> || std::default_initializable<T>);

namespace Detail {

// An object a binding produced, held as a pointer to its concrete type. Scene objects are held
// without ownership; their liveness tells when they are gone.
struct DiMade {
    std::shared_ptr<void> object;
    std::shared_ptr<const Liveness> liveness;
};

// Turns a pointer to the binding's concrete type into a pointer to one of its contract types.
using DiUpcast = std::shared_ptr<void> (*)(const std::shared_ptr<void>& concrete);

struct DiContract {
    const std::type_info* type;
    DiUpcast upcast;
};

enum class DiScope { Transient, Single };

// One binding: the types it answers to, how it makes its object, and the object once made. Several
// contracts share one record (and so one instance) when bound together.
struct DiBinding {
    std::vector<DiContract> contracts;
    const std::type_info* concrete = nullptr;
    std::optional<std::string> id;
    DiScope scope = DiScope::Transient;
    bool nonLazy = false;
    bool nonLazyDone = false;
    int liveContracts = 0;  // contracts not unbound yet; at zero the binding is gone
    bool constructing = false;
    std::uint64_t sequence = 0;  // binding order across a container and its sub-containers
    // Makes a new object. `owner` holds the binding; `requester` is the container Resolve was called on.
    std::function<DiMade(DiContainer& owner, DiContainer& requester)> create;
    DiMade instance;                         // the single instance once made, or the bound instance
    const void* instanceIdentity = nullptr;  // a bound instance's address, matched against QueueForInject
};

template <class Contract, class Concrete>
std::shared_ptr<void> Upcast(const std::shared_ptr<void>& concrete) {
    return std::static_pointer_cast<Contract>(std::static_pointer_cast<Concrete>(concrete));
}

// The address of the whole object, so the same object seen through different bases compares equal.
template <class T>
const void* Identity(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(object);
    } else {
        return object;
    }
}

// Set when the object is a scene object (seen through any of its interfaces).
template <class T>
std::shared_ptr<const Liveness> LivenessOf(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* sceneObject = dynamic_cast<const Object*>(object)) return sceneObject->liveness();
    }
    return nullptr;
}

// A pointer that does not own what it points at (scene objects, instances the caller keeps).
template <class T>
std::shared_ptr<void> Borrow(T* object) {
    return std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(object));
}

[[noreturn]] void ThrowNotConstructible(DiContainer& container, const std::type_info& type, bool sceneObject);
[[noreturn]] void ThrowNullInstance(const std::type_info& type);
[[noreturn]] void ThrowFactoryCannotBuild(DiContainer& container, const std::type_info& type);

template <class C>
DiMade Construct(DiContainer& container) {
    if constexpr (!DiConstructible<C>) {
        ThrowNotConstructible(container, typeid(C), std::derived_from<C, Object>);
    } else {
        std::shared_ptr<C> made;
        if constexpr (std::constructible_from<C, DiContainer&>) {
            made = std::make_shared<C>(container);
        } else {
            made = std::make_shared<C>();
        }
        if constexpr (DiInjectable<C>) made->Inject(container);
        return DiMade{std::move(made), nullptr};
    }
}

template <class C>
std::function<DiMade(DiContainer&, DiContainer&)> DefaultCreator() {
    return [](DiContainer& owner, DiContainer&) { return Construct<C>(owner); };
}

// Instantiates the prefab through `owner` and finds the first component of the copy (depth first,
// inactive objects included) that `cast` accepts.
DiMade FromPrefab(DiContainer& owner, const std::string& guid, const std::type_info& type,
                  void* (*cast)(Object& component));

template <class C>
void* CastObject(Object& object) {
    return dynamic_cast<C*>(&object);
}

}  // namespace Detail
}  // namespace Engine
