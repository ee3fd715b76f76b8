#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/di/DiContainer.h"

namespace Engine {

// Creates T from run-time arguments and injects it: T(container, args...) when T has that
// constructor, T(args...) otherwise, then T::Inject(container) if T has one. The container is the one
// the factory was made by; bound with DiContainer::BindFactory that is the container it was resolved
// from. Derive from it (inheriting the constructor) to give a factory type of its own or to override
// Create, e.g. to hand out a different class or to delegate to other factories.
template <class T, class... Args>
class Factory {
public:
    using Product = T;

    explicit Factory(DiContainer& container) : m_container(&container) {}
    virtual ~Factory() = default;

    // A T that cannot be built from the arguments (an abstract product) needs a derived factory that
    // overrides this; calling it anyway throws DiError.
    virtual std::shared_ptr<T> Create(Args... args) {
        std::shared_ptr<T> made;
        if constexpr (std::constructible_from<T, DiContainer&, Args...>) {
            made = std::make_shared<T>(*m_container, std::forward<Args>(args)...);
        } else if constexpr (std::constructible_from<T, Args...>) {
            made = std::make_shared<T>(std::forward<Args>(args)...);
        } else {
            Detail::ThrowFactoryCannotBuild(*m_container, typeid(T));
        }
        if constexpr (DiInjectable<T>) made->Inject(*m_container);
        return made;
    }

    DiContainer& container() const { return *m_container; }

private:
    DiContainer* m_container;
};

}  // namespace Engine
