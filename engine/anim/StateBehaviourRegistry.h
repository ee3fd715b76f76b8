#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"

namespace Engine {

// State behaviour types by the names controllers list them under. Register a type once, before the
// controllers that use it are parsed (parsing checks the names):
//   ENGINE_STATE_BEHAVIOUR(DelayState)                      next to the class, in its .cpp
//   StateBehaviourRegistry::Register<DelayState>("DelayState")   from a module's set-up code
// The macro's registrar only runs if the linker keeps its object file: in a static library nothing may
// refer to that file, so prefer the explicit call there (or link the library whole). Main thread only.
class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    // Registering the same type under the same name again is harmless; a different type under a taken
    // name throws std::logic_error, as do an empty name or factory. Returns true, for static registrars.
    template <class T>
        requires std::derived_from<T, StateMachineBehaviour> && std::default_initializable<T>
    static bool Register(std::string name) {
        return Register(std::move(name), typeid(T),
                        []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); });
    }
    static bool Register(std::string name, const std::type_info& type, Factory factory);
    static bool Unregister(std::string_view name);

    static bool IsRegistered(std::string_view name);
    // Null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
    // Sorted.
    static std::vector<std::string> Names();
};

}  // namespace Engine

#define ENGINE_STATE_BEHAVIOUR_JOIN2(a, b) a##b
#define ENGINE_STATE_BEHAVIOUR_JOIN(a, b) ENGINE_STATE_BEHAVIOUR_JOIN2(a, b)
// Registers Type under its own (unqualified) name; use it in the namespace that declares Type.
#define ENGINE_STATE_BEHAVIOUR(Type)                                                                  \
    namespace {                                                                                       \
    [[maybe_unused]] const bool ENGINE_STATE_BEHAVIOUR_JOIN(g_stateBehaviourRegistered_, __LINE__) = \
        ::Engine::StateBehaviourRegistry::Register<Type>(#Type);                                      \
    }
