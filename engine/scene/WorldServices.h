#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Subscription.h"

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
    WorldServices() = default;
    WorldServices(const WorldServices&) = delete;
    WorldServices& operator=(const WorldServices&) = delete;

    template <class T>
    void Add(T& service) {
        Put(SlotOf<T>(), &service);
    }
    // Add, undone when the returned handle is dropped. The handle may outlive this table (a system
    // destroyed after its world), and then has nothing left to undo.
    template <class T>
    Subscription Register(T& service) {
        Add(service);
        return Registration(SlotOf<T>(), &service);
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
    Subscription Registration(std::size_t slot, const void* service);
    void* At(std::size_t slot) const { return slot < m_slots.size() ? m_slots[slot] : nullptr; }

    std::vector<void*> m_slots;
    // Expires with the table, which is how a registration handle knows it outlived it.
    std::shared_ptr<WorldServices*> m_self = std::make_shared<WorldServices*>(this);
};

}  // namespace Engine
