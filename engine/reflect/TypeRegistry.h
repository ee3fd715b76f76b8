#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace Engine {

// The names and values of an enum registered with EnumType<E>(...).
struct EnumInfo {
    std::string name;
    std::type_index type;
    std::vector<std::pair<std::string, std::int64_t>> values;

    const std::string* NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const;
    // "Linear, Smooth, Step" for messages.
    std::string NameList() const;
};

// Process-wide table of registered types, keyed by name (the class name without namespaces) and by C++
// type. Registration happens from static registrar objects (ENGINE_COMPONENT, ENGINE_ASSET, ENGINE_RECORD)
// before main; a type's description is built from its Reflect function the first time it is looked up.
// The engine's own GameObject and Transform are always registered, so references and editor events can
// name them.
class TypeRegistry {
public:
    using BuildFunction = void (*)(TypeInfo&);

    // Two registrations under one name are a programming error; it is reported (std::logic_error) when the
    // name is looked up, since throwing before main would only terminate.
    static void Register(std::string_view name, std::type_index type, TypeKind kind, BuildFunction build);
    // Registers an enum's names once; a second registration must list the same names and values.
    static void RegisterEnum(std::type_index type, std::vector<std::pair<std::string, std::int64_t>> values);

    // Null when nothing is registered under that name / for that type.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }
    static const EnumInfo* FindEnum(std::type_index type);

    // Whether `type` was registered with ENGINE_ASSET (see IAssetResolver for what that changes).
    static bool IsAssetType(std::type_index type);

    // Every registered type of one kind, sorted by name (for tools such as the content checker).
    static std::vector<const TypeInfo*> TypesOf(TypeKind kind);

    // A readable name for any C++ type: the registered name when there is one, else the demangled class name
    // without namespaces.
    static std::string DisplayName(std::type_index type);
};

// Used by the registration macros: strips "Game::" style qualification from a macro argument.
std::string_view UnqualifiedTypeName(std::string_view name);

}  // namespace Engine
