/*
 * Maps a behaviour's name to a factory and to the C++ type it was registered for. Register fills
 * the table, Create looks a name up and runs its factory, and all functions share the one map that
 * GetRegistry builds on first use.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include <map>
#include <stdexcept>
#include <typeindex>

namespace Engine {

namespace {

// The type is kept only to tell a harmless repeat of a registration from two classes competing for
// one name.
struct Entry {
    std::type_index type;
    StateBehaviourRegistry::Factory factory;
};

using Registry = std::map<std::string, Entry, std::less<>>;

// Built on first use, so static registrars in other files find it ready whatever the init order.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool StateBehaviourRegistry::Register(std::string name, const std::type_info& type, Factory factory) {
    if (name.empty()) throw std::logic_error("StateBehaviourRegistry::Register: the type name is empty");
    if (!factory) throw std::logic_error("StateBehaviourRegistry::Register: no factory given for '" + name + "'");
    Registry& registry = GetRegistry();
    const auto it = registry.find(name);
    if (it != registry.end()) {
        // On a repeat the first factory stays in place and the one passed now is dropped.
        if (it->second.type == std::type_index(type)) return true;
        throw std::logic_error("StateBehaviourRegistry::Register: '" + name +
                               "' is registered already for another type; state behaviour names must be unique");
    }
    registry.emplace(std::move(name), Entry{std::type_index(type), std::move(factory)});
    return true;
}

bool StateBehaviourRegistry::Unregister(std::string_view name) {
    Registry& registry = GetRegistry();
    const auto it = registry.find(name);
    if (it == registry.end()) return false;
    registry.erase(it);
    return true;
}

bool StateBehaviourRegistry::IsRegistered(std::string_view name) { return GetRegistry().contains(name); }

// The factory runs on every call and nothing is cached here; the caller owns what comes back.
std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view name) {
    const Registry& registry = GetRegistry();
    const auto it = registry.find(name);
    if (it == registry.end()) return nullptr;
    return it->second.factory();
}

std::vector<std::string> StateBehaviourRegistry::Names() {
    std::vector<std::string> names;
    // The map is ordered by name, so the list needs no sorting.
    for (const auto& [name, entry] : GetRegistry()) names.push_back(name);
    return names;
}

}  // namespace Engine
