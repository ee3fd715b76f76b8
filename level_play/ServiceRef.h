#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Game {

// Scene services come out of the container as non-owning shared pointers; holding them as a Ref keeps
// a component that outlives its service from calling into a destroyed object. Throws std::logic_error
// when the service is not a scene object, since nothing could then tell whether it is still alive.
template <class I>
Engine::Ref<I> ServiceRef(const std::shared_ptr<I>& service) {
    if (!service) return {};
    const auto* owner = dynamic_cast<const Engine::Object*>(service.get());
    if (!owner) {
        throw std::logic_error(std::string("the bound ") + typeid(I).name() +
                               " is not a scene object; scene services must be components");
    }
    return Engine::Ref<I>(service.get(), *owner);
}

}  // namespace Game
