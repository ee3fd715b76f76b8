#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

// The engine systems that serve one world (physics, UI, animators, audio, tweens, routines, assets),
// registered by whoever composes the engine: the runtime's EngineSystems, or a test that builds only
// what it needs. A component finds the system of the world it lives in here, so no floor of the engine
// reaches for a process-wide pointer and two worlds never share a system by accident.
//
// A slot holds an observer, not an owner: the composer registers a system after constructing it and
// removes it before destroying it.
class WorldServices {
public:
    template <class T>
    void Add(T& service) {
        Put(SlotOf<T>(), &service);
    }
    // Clears the slot only if it still holds `service` (a newer registration stays).
    template <class T>
    void Remove(T& service) {
        Take(SlotOf<T>(), &service);
    }
    template <class T>
    T* Find() const {
        return static_cast<T*>(At(SlotOf<T>()));
    }
    // Expires with the world. A system that may outlive its world (a test fixture that drops the world
    // first) checks it before removing itself.
    std::weak_ptr<const void> lifetime() const { return m_alive; }
    // Throws std::logic_error naming the type when nothing of that type serves this world.
    template <class T>
    T& Get() const {
        if (T* service = Find<T>()) return *service;
        ThrowMissing(typeid(T));
    }

private:
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot();
    [[noreturn]] static void ThrowMissing(const std::type_info& type);
    void Put(std::size_t slot, void* service);
    void Take(std::size_t slot, const void* service);
    void* At(std::size_t slot) const { return slot < m_slots.size() ? m_slots[slot] : nullptr; }

    std::vector<void*> m_slots;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace Engine
