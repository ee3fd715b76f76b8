#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Range.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ScriptableAsset.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class EditorEvent;
template <class T>
class TypeBuilder;

// The shapes an authored value can take. The JSON reader and writer work from these descriptions only, so
// registering a type needs no JSON code in the registering translation unit.
enum class ValueKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Curve,
    FloatRange,
    IntRange,
    List,          // std::vector<element>
    Record,        // a plain struct registered with ENGINE_RECORD
    ObjectRef,     // Ref<GameObject>, in-file reference
    ComponentRef,  // Ref<SomeComponent or interface>, in-file reference
    Asset,         // std::shared_ptr<SomeAsset>, by GUID
    Event,         // EditorEvent
};

// "a number", "a list", ... for messages.
const char* Describe(ValueKind kind);

// Type-erased access to one C++ value type. Pointers handed to the operations point at a value of `type`.
struct ValueType {
    ValueKind kind;
    // The value's C++ type; for references and assets, the class referred to (Nail for Ref<Nail>).
    std::type_index type;

    // Int and Enum (the enum's underlying value).
    std::int64_t minInt = 0;
    std::int64_t maxInt = 0;
    std::int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, std::int64_t) = nullptr;

    // Float and Double.
    double (*getNumber)(const void*) = nullptr;
    void (*setNumber)(void*, double) = nullptr;

    // List.
    const ValueType* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;
    const void* (*atConst)(const void*, std::size_t) = nullptr;

    // ObjectRef.
    void (*setObject)(void*, GameObject*) = nullptr;
    GameObject* (*getObject)(const void*) = nullptr;

    // ComponentRef: `type` is the referenced class. setComponent is false (and changes nothing) when the
    // component is not one; null clears the reference.
    bool (*acceptsComponent)(Component&) = nullptr;
    bool (*setComponent)(void*, Component*) = nullptr;
    Component* (*getComponent)(const void*) = nullptr;

    // Asset: `type` is the asset class. setAsset takes what IAssetResolver returned for that type and is
    // false when it is not one (a config asset of another class); null clears the field.
    bool configAsset = false;  // the asset class derives from ScriptableAsset
    bool (*setAsset)(void*, std::shared_ptr<void>) = nullptr;
    bool (*hasAsset)(const void*) = nullptr;
    // The held asset's GUID, empty when none (or when the asset class carries no guid()).
    std::string (*assetGuid)(const void*) = nullptr;
};

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
concept Reflectable = requires(TypeBuilder<T>& builder) {
    T::Reflect(builder);
};

template <class A>
concept HasGuid = requires(const A& asset) {
    { asset.guid() } -> std::convertible_to<std::string>;
};

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class X>
ValueType MakeValueType();

}  // namespace Detail

// The description of field type X (one static instance per type).
template <class X>
const ValueType* ValueTypeOf() {
    static const ValueType type = Detail::MakeValueType<X>();
    return &type;
}

namespace Detail {

template <class X>
ValueType MakeValueType() {
    ValueType t{ValueKind::Bool, std::type_index(typeid(X))};
    if constexpr (std::is_same_v<X, bool>) {
        t.kind = ValueKind::Bool;
    } else if constexpr (std::is_integral_v<X>) {
        t.kind = ValueKind::Int;
        t.minInt = static_cast<std::int64_t>(std::numeric_limits<X>::min());
        if constexpr (sizeof(X) >= sizeof(std::int64_t) && std::is_unsigned_v<X>) {
            t.maxInt = std::numeric_limits<std::int64_t>::max();
        } else {
            t.maxInt = static_cast<std::int64_t>(std::numeric_limits<X>::max());
        }
        t.getInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const X*>(p)); };
        t.setInt = [](void* p, std::int64_t v) { *static_cast<X*>(p) = static_cast<X>(v); };
    } else if constexpr (std::is_same_v<X, float> || std::is_same_v<X, double>) {
        t.kind = std::is_same_v<X, float> ? ValueKind::Float : ValueKind::Double;
        t.getNumber = [](const void* p) { return static_cast<double>(*static_cast<const X*>(p)); };
        t.setNumber = [](void* p, double v) { *static_cast<X*>(p) = static_cast<X>(v); };
    } else if constexpr (std::is_same_v<X, std::string>) {
        t.kind = ValueKind::String;
    } else if constexpr (std::is_enum_v<X>) {
        using U = std::underlying_type_t<X>;
        t.kind = ValueKind::Enum;
        t.minInt = static_cast<std::int64_t>(std::numeric_limits<U>::min());
        t.maxInt = static_cast<std::int64_t>(std::numeric_limits<U>::max());
        t.getInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const X*>(p)); };
        t.setInt = [](void* p, std::int64_t v) { *static_cast<X*>(p) = static_cast<X>(v); };
    } else if constexpr (std::is_same_v<X, Vector2>) {
        t.kind = ValueKind::Vector2;
    } else if constexpr (std::is_same_v<X, Vector3>) {
        t.kind = ValueKind::Vector3;
    } else if constexpr (std::is_same_v<X, Vector4>) {
        t.kind = ValueKind::Vector4;
    } else if constexpr (std::is_same_v<X, Color>) {
        t.kind = ValueKind::Color;
    } else if constexpr (std::is_same_v<X, AnimationCurve>) {
        t.kind = ValueKind::Curve;
    } else if constexpr (std::is_same_v<X, FloatRange>) {
        t.kind = ValueKind::FloatRange;
    } else if constexpr (std::is_same_v<X, IntRange>) {
        t.kind = ValueKind::IntRange;
    } else if constexpr (std::is_same_v<X, EditorEvent>) {
        t.kind = ValueKind::Event;
    } else if constexpr (IsVector<X>::value) {
        using E = typename IsVector<X>::Element;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> fields are not supported; use std::vector<int>");
        t.kind = ValueKind::List;
        t.element = ValueTypeOf<E>();
        t.size = [](const void* p) { return static_cast<const X*>(p)->size(); };
        t.resize = [](void* p, std::size_t n) { static_cast<X*>(p)->resize(n); };
        t.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<X*>(p))[i]; };
        t.atConst = [](const void* p, std::size_t i) -> const void* { return &(*static_cast<const X*>(p))[i]; };
    } else if constexpr (IsRef<X>::value) {
        using C = typename IsRef<X>::Target;
        t.type = std::type_index(typeid(C));
        if constexpr (std::is_same_v<C, GameObject>) {
            t.kind = ValueKind::ObjectRef;
            t.setObject = [](void* p, GameObject* o) { *static_cast<X*>(p) = X(o); };
            t.getObject = [](const void* p) { return static_cast<const X*>(p)->Get(); };
        } else {
            static_assert(std::is_polymorphic_v<C>, "Ref<T> fields need a component or interface type");
            t.kind = ValueKind::ComponentRef;
            t.acceptsComponent = [](Component& c) { return dynamic_cast<C*>(&c) != nullptr; };
            t.setComponent = [](void* p, Component* c) {
                X& field = *static_cast<X*>(p);
                if (!c) {
                    field.Reset();
                    return true;
                }
                C* cast = dynamic_cast<C*>(c);
                if (!cast) return false;
                field = X(cast, static_cast<const Object&>(*c));
                return true;
            };
            t.getComponent = [](const void* p) -> Component* {
                C* target = static_cast<const X*>(p)->Get();
                return target ? dynamic_cast<Component*>(target) : nullptr;
            };
        }
    } else if constexpr (IsSharedPtr<X>::value) {
        using A = typename IsSharedPtr<X>::Element;
        t.type = std::type_index(typeid(A));
        t.kind = ValueKind::Asset;
        t.configAsset = std::derived_from<A, ScriptableAsset>;
        t.setAsset = [](void* p, std::shared_ptr<void> resolved) {
            X& field = *static_cast<X*>(p);
            if (!resolved) {
                field.reset();
                return true;
            }
            if constexpr (std::derived_from<A, ScriptableAsset>) {
                auto cast = std::dynamic_pointer_cast<A>(std::static_pointer_cast<ScriptableAsset>(resolved));
                if (!cast) return false;
                field = std::move(cast);
            } else {
                field = std::static_pointer_cast<A>(resolved);
            }
            return true;
        };
        t.hasAsset = [](const void* p) { return static_cast<bool>(*static_cast<const X*>(p)); };
        t.assetGuid = [](const void* p) -> std::string {
            const X& field = *static_cast<const X*>(p);
            if constexpr (HasGuid<A>) {
                if (field) return std::string(field->guid());
            }
            return {};
        };
    } else if constexpr (std::is_class_v<X> && Reflectable<X>) {
        t.kind = ValueKind::Record;
    } else {
        static_assert(kAlwaysFalse<X>, "unsupported field type (a plain struct needs Reflect and ENGINE_RECORD)");
    }
    return t;
}

}  // namespace Detail

// What an editor-callable method takes, and the value an editor event holds for it.
enum class ArgKind { None, Bool, Int, Float, String, Vector3, Object, Component };

const char* Describe(ArgKind kind);

using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Vector3, Ref<GameObject>, Ref<Component>>;

}  // namespace Engine
