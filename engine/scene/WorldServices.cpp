/*
 * Keeps one world's table of service pointers, indexed by slot numbers that are drawn once per
 * service type and shared by all worlds in the process.
 */
#include "engine/scene/WorldServices.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace Engine {

// SlotOf calls this once per type; the atomic keeps types first used on different threads from
// drawing the same number.
std::size_t WorldServices::NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void WorldServices::ThrowMissing(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the buffer must go back through free.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          std::free);
    const std::string name = status == 0 && readable ? readable.get() : type.name();
    throw std::logic_error("no " + name +
                           " serves this world; the engine's composer (EngineSystems, or the test's fixture) "
                           "must construct it and add it to World::services()");
}

void WorldServices::Put(std::size_t slot, void* service) {
    // A table of 2 given slot 5 grows to 6; the gap stays null, which Find returns as absent.
    if (slot >= m_slots.size()) m_slots.resize(slot + 1, nullptr);
    m_slots[slot] = service;
}

void WorldServices::Take(std::size_t slot, const void* service) {
    if (slot < m_slots.size() && m_slots[slot] == service) m_slots[slot] = nullptr;
}

Subscription WorldServices::Registration(std::size_t slot, const void* service) {
    return Subscription::Create([table = std::weak_ptr<WorldServices*>(m_self), slot, service] {
        if (const std::shared_ptr<WorldServices*> alive = table.lock()) (*alive)->Take(slot, service);
    });
}

}  // namespace Engine
