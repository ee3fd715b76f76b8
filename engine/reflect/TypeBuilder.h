#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/ScriptableAsset.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace Detail {

// How a method parameter type maps onto an editor-event argument.
template <class P>
struct ArgTraits {
    static_assert(kAlwaysFalse<P>,
                  "editor-callable methods take bool, int, float, std::string, Vector3, GameObject*, Ref<GameObject>, "
                  "a component pointer or a Ref to one");
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool From(const MethodArg& arg) { return std::get<bool>(arg); }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int From(const MethodArg& arg) { return std::get<int>(arg); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const MethodArg& arg) { return std::get<float>(arg); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& From(const MethodArg& arg) { return std::get<std::string>(arg); }
};
template <>
struct ArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string_view From(const MethodArg& arg) { return std::get<std::string>(arg); }
};
template <>
struct ArgTraits<Vector3> {
    static constexpr ArgKind kind = ArgKind::Vector3;
    static const Vector3& From(const MethodArg& arg) { return std::get<Vector3>(arg); }
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* From(const MethodArg& arg) { return std::get<Ref<GameObject>>(arg).Get(); }
};
template <>
struct ArgTraits<Ref<GameObject>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<GameObject> From(const MethodArg& arg) { return std::get<Ref<GameObject>>(arg); }
};
template <class C>
requires std::is_polymorphic_v<C>
struct ArgTraits<C*> {
    static constexpr ArgKind kind = ArgKind::Component;
    using Target = C;
    static C* From(const MethodArg& arg) { return RefCast<C>(std::get<Ref<Component>>(arg)).Get(); }
};
template <class C>
requires std::is_polymorphic_v<C>
struct ArgTraits<Ref<C>> {
    static constexpr ArgKind kind = ArgKind::Component;
    using Target = C;
    static Ref<C> From(const MethodArg& arg) { return RefCast<C>(std::get<Ref<Component>>(arg)); }
};

template <class T>
T& SelfAs(Object& object) {
    return dynamic_cast<T&>(object);
}

}  // namespace Detail

// Fills a TypeInfo from a type's Reflect function:
//
//   static void Reflect(Engine::TypeBuilder<Nail>& b) {
//       b.Base<Tool>()
//        .Field("m_depth", &Nail::m_depth)
//        .Field("m_curve", &Nail::m_curve)
//        .Method("Hit", &Nail::Hit);
//   }
//
// Field names are the authored JSON keys. A base must itself be registered; its fields and methods are
// found through the derived type.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        if (m_info.m_baseType) throw std::logic_error("type '" + m_info.name() + "' declares a second base");
        m_info.m_baseType = std::type_index(typeid(B));
        m_info.m_toBase = [](void* self) -> void* {
            return self ? static_cast<void*>(static_cast<B*>(static_cast<T*>(self))) : nullptr;
        };
        return *this;
    }

    template <class C, class M>
    requires std::is_base_of_v<C, T> &&(!std::is_function_v<M>)TypeBuilder& Field(std::string_view name, M C::*member) {
        FieldInfo field;
        field.name = std::string(name);
        field.type = ValueTypeOf<M>();
        field.access = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        m_info.AddField(std::move(field));
        return *this;
    }

    // A field read and written through accessors rather than in place, for state whose setter checks or
    // applies the value (a clamp, a simulation body to rebuild, a layout to keep). `getter` is a const
    // member function of T (or of a base) or a callable taking const T&; `setter` a member function
    // taking the value, or a callable taking (T&, value). Reading content calls the setter once per
    // authored key, in the order the file lists them; a setter that throws std::invalid_argument makes
    // the value a content error at that key.
    //
    //   b.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
    //    .Property("near", [](const Camera& c) { return c.nearClipPlane(); },
    //              [](Camera& c, float v) { c.SetClipPlanes(v, c.farClipPlane()); });
    template <class G, class S>
    requires std::is_invocable_v<G&, const T&> TypeBuilder& Property(std::string_view name, G getter, S setter) {
        using M = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;
        static_assert(std::is_invocable_v<S&, T&, M>,
                      "the setter must take (T&, value) or be a member function taking the value");
        FieldInfo field;
        field.name = std::string(name);
        field.type = ValueTypeOf<M>();
        field.update = [getter, setter](void* self, const std::function<bool(void*)>& edit) {
            T& object = *static_cast<T*>(self);
            M value = std::invoke(getter, std::as_const(object));
            if (!edit(&value)) return false;
            std::invoke(setter, object, std::move(value));
            return true;
        };
        field.view = [getter](const void* self, const std::function<void(const void*)>& visit) {
            const M value = std::invoke(getter, *static_cast<const T*>(self));
            visit(&value);
        };
        m_info.AddField(std::move(field));
        return *this;
    }

    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string_view name, R (C::*method)(A...)) {
        return AddMethod<A...>(name, [method](Object& self, auto&&... args) {
            (Detail::SelfAs<T>(self).*method)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string_view name, R (C::*method)(A...) const) {
        return AddMethod<A...>(name, [method](Object& self, auto&&... args) {
            (Detail::SelfAs<T>(self).*method)(std::forward<decltype(args)>(args)...);
        });
    }

    TypeInfo& info() { return m_info; }

    // What a registrar hands the registry: creation and casts for T, then T::Reflect.
    static void Build(TypeInfo& info) {
        Prepare(info);
        TypeBuilder builder(info);
        T::Reflect(builder);
    }
    // Creation and casts only, for types registered without a Reflect function.
    static void Prepare(TypeInfo& info) {
        if constexpr (std::is_base_of_v<Component, T>) {
            // Every object has its one Transform already; content cannot add another. A specialised one (a
            // UI RectTransform) may be added: it takes the plain one's place.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                          !std::is_same_v<Transform, T>) {
                info.m_addTo = [](GameObject& object) -> Component* { return &object.AddComponent<T>(); };
            }
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            info.m_castObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
        }
        if constexpr (std::is_base_of_v<ScriptableAsset, T>) {
            info.m_castAsset = [](ScriptableAsset* asset) -> void* { return dynamic_cast<T*>(asset); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                info.m_createAsset = []() -> std::shared_ptr<ScriptableAsset> { return std::make_shared<T>(); };
            }
        }
    }

private:
    template <class... A, class Call>
    TypeBuilder& AddMethod(std::string_view name, Call call) {
        static_assert(sizeof...(A) <= 1, "editor-callable methods take zero or one argument");
        static_assert(std::is_base_of_v<Object, T>, "editor-callable methods belong to components or game objects");
        MethodInfo info;
        info.name = std::string(name);
        if constexpr (sizeof...(A) == 0) {
            info.invoke = [call](Object& self, const MethodArg&) { call(self); };
        } else {
            using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            using Traits = Detail::ArgTraits<P>;
            info.arg = Traits::kind;
            if constexpr (Traits::kind == ArgKind::Component) {
                using Target = typename Traits::Target;
                info.acceptsComponent = [](Component& c) { return dynamic_cast<Target*>(&c) != nullptr; };
                info.argType = std::type_index(typeid(Target));
            }
            info.invoke = [call](Object& self, const MethodArg& arg) { call(self, Traits::From(arg)); };
        }
        m_info.AddMethod(std::move(info));
        return *this;
    }

    TypeInfo& m_info;
};

// Registers the names of enum E. Call it from the Reflect of each type with a field of E (repeating it with
// the same table is free), or once at namespace scope with ENGINE_ENUM.
template <class E>
requires std::is_enum_v<E>
void EnumType(std::initializer_list<std::pair<std::string_view, E>> values) {
    std::vector<std::pair<std::string, std::int64_t>> table;
    table.reserve(values.size());
    for (const auto& [name, value] : values) table.emplace_back(std::string(name), static_cast<std::int64_t>(value));
    TypeRegistry::RegisterEnum(std::type_index(typeid(E)), std::move(table));
}

// The object behind the registration macros.
template <class T>
struct TypeRegistrar {
    TypeRegistrar(std::string_view name, TypeKind kind) {
        TypeRegistry::Register(UnqualifiedTypeName(name), std::type_index(typeid(T)), kind, &TypeBuilder<T>::Build);
    }
};

template <class E>
struct EnumRegistrar {
    explicit EnumRegistrar(std::initializer_list<std::pair<std::string_view, E>> values) { EnumType<E>(values); }
};

}  // namespace Engine

#define ENGINE_REFLECT_CONCAT_INNER(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_INNER(a, b)

// Registration, one line in the type's .cpp after the class is complete. The registered name is the class
// name without namespaces; the _AS forms take an explicit one.
#define ENGINE_REGISTER_TYPE_AS(Type, Name, Kind)                                                                  \
    namespace {                                                                                                    \
    [[maybe_unused]] const ::Engine::TypeRegistrar<Type> ENGINE_REFLECT_CONCAT(engineTypeRegistrar_, __COUNTER__){ \
        Name, Kind};                                                                                               \
    }

#define ENGINE_COMPONENT_AS(Type, Name)                                                                \
    static_assert(std::is_base_of_v<::Engine::Component, Type>, #Type " is not an Engine::Component"); \
    ENGINE_REGISTER_TYPE_AS(Type, Name, ::Engine::TypeKind::Component)
#define ENGINE_COMPONENT(Type) ENGINE_COMPONENT_AS(Type, #Type)

#define ENGINE_ASSET_AS(Type, Name)                                                                                \
    static_assert(std::is_base_of_v<::Engine::ScriptableAsset, Type>, #Type " is not an Engine::ScriptableAsset"); \
    ENGINE_REGISTER_TYPE_AS(Type, Name, ::Engine::TypeKind::Asset)
#define ENGINE_ASSET(Type) ENGINE_ASSET_AS(Type, #Type)

#define ENGINE_RECORD_AS(Type, Name) ENGINE_REGISTER_TYPE_AS(Type, Name, ::Engine::TypeKind::Record)
#define ENGINE_RECORD(Type) ENGINE_RECORD_AS(Type, #Type)

// ENGINE_ENUM(Mode, {"Linear", Mode::Linear}, {"Smooth", Mode::Smooth})
#define ENGINE_ENUM(Type, ...)                                                                              \
    namespace {                                                                                             \
    [[maybe_unused]] const ::Engine::EnumRegistrar<Type> ENGINE_REFLECT_CONCAT(engineEnumRegistrar_,        \
                                                                               __COUNTER__)({__VA_ARGS__}); \
    }
