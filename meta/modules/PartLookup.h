#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "meta/modules/BaseModule.h"

namespace Zarvo::Meta::Core {

// A module part asked for a part of its context that is there under its base kind but of another class.
class PartKindError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The part of class T that `requester` depends on, from the requester's context. T is found under its
// own class when it lists its contracts (META_CONTRACTS), otherwise under its base kind TBase (Module,
// ModuleViewBase), where it has to be the one part of that kind. Throws Engine::DiResolveError when the
// context has none, PartKindError when the one it has is of another class.
template <class T, class TBase>
    requires std::derived_from<T, TBase> && std::derived_from<TBase, BaseModule>
T& ResolvePartAs(Engine::DiContainer& container, const BaseModule& requester) {
    if constexpr (!std::same_as<T, TBase>) {
        if (container.HasBinding<T>()) return *container.Resolve<T>();
    }
    std::shared_ptr<TBase> found = container.Resolve<TBase>();
    if (T* typed = dynamic_cast<T*>(found.get())) return *typed;
    const TBase& other = *found;
    throw PartKindError(requester.TypeName() + " depends on a " + Engine::DiTypeName(typeid(T)) + ", but the " +
                        Engine::DiTypeName(typeid(TBase)) + " of container " + container.name() + " is a " +
                        Engine::DiTypeName(typeid(other)));
}

}  // namespace Zarvo::Meta::Core
