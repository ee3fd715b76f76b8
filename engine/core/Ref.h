#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

// A weak, non-owning handle to a scene object. It reads as null once the object is destroyed, so it
// is the only safe way to keep hold of a GameObject or Component across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // From anything that is (or derives from) an Engine::Object.
    template <class U>
        requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
    Ref(U* object) {
        if (object) {
            m_liveness = object->liveness();
            m_ptr = object;
        }
    }
    template <class U>
        requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
    Ref(U& object) : Ref(&object) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : m_liveness(other.m_liveness), m_ptr(other.m_ptr) {}

    // An interface pointer (e.g. a handler interface a component implements) together with the
    // object that owns it.
    Ref(T* pointer, const Object& owner) : m_liveness(owner.liveness()), m_ptr(pointer) {}

    T* Get() const { return m_liveness && m_liveness->alive ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the handle once pointed at an object that is now gone (as opposed to never set).
    bool IsDestroyed() const { return m_liveness && !m_liveness->alive; }

    void Reset() {
        m_liveness.reset();
        m_ptr = nullptr;
    }

    // Two handles are equal when they name the same live object, or are both null/dead.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;

    std::shared_ptr<const Liveness> m_liveness;
    T* m_ptr = nullptr;
};

// Casts across a class hierarchy (including to interfaces); null when the object is gone or is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    U* object = from.Get();
    if (!object) return {};
    T* cast = dynamic_cast<T*>(object);
    if (!cast) return {};
    if constexpr (std::derived_from<U, Object>) {
        return Ref<T>(cast, *object);
    } else {
        return Ref<T>(cast, dynamic_cast<const Object&>(*object));
    }
}

}  // namespace Engine
