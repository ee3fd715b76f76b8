#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflect/ValueType.h"

namespace Engine {

class Object;
class Component;
class GameObject;
class ScriptableAsset;
class TypeRegistry;
template <class T>
class TypeBuilder;

enum class TypeKind {
    Component,   // ENGINE_COMPONENT: lives on a GameObject
    Asset,       // ENGINE_ASSET: a configuration asset (ScriptableAsset)
    Record,      // ENGINE_RECORD: a plain struct used as a field value
    GameObject,  // the engine's own GameObject, so editor events can call its methods
};

const char* Describe(TypeKind kind);

// One authored field. `access` turns a pointer to the declaring type into a pointer to the field.
//
// A property (TypeBuilder::Property) has no storage to point at: `access` is null and the value goes
// through the type's own getter and setter instead. `update` copies the current value out, lets `edit`
// change the copy and, when edit answers true, hands the copy to the setter (which may throw
// std::invalid_argument to refuse it); `view` shows `visit` a copy of the current value.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(void*)> access;
    std::function<bool(void* self, const std::function<bool(void* value)>& edit)> update;
    std::function<void(const void* self, const std::function<void(const void* value)>& visit)> view;

    bool isProperty() const { return !access; }
};

// One editor-callable method: zero or one argument, result ignored.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // For ArgKind::Component: whether a component fits the parameter, and the parameter's class.
    bool (*acceptsComponent)(Component&) = nullptr;
    std::type_index argType = typeid(void);
    // `self` must be an instance of the declaring type; `arg` holds the alternative that `arg` names.
    std::function<void(Object& self, const MethodArg& arg)> invoke;
};

// The registered description of a type: its name, its base, its fields and methods. Built on first use
// from the type's Reflect function, so registration order across translation units does not matter.
class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type, TypeKind kind);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& name() const { return m_name; }
    std::type_index type() const { return m_type; }
    TypeKind kind() const { return m_kind; }

    // The registered base (Base<B>() in Reflect), or null.
    const TypeInfo* base() const;
    bool IsA(const TypeInfo& other) const;

    // Own fields and methods, in the order Reflect listed them.
    const std::vector<FieldInfo>& fields() const { return m_fields; }
    const std::vector<MethodInfo>& methods() const { return m_methods; }

    // A field here or on a base. `self` (a pointer to this type, may be null) is moved to the declaring
    // type's part of the object.
    const FieldInfo* FindField(std::string_view name, void*& self) const;
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Every field with the pointer to its declaring part, bases first.
    std::vector<std::pair<const FieldInfo*, void*>> AllFields(void* self) const;
    std::vector<std::pair<const FieldInfo*, const void*>> AllFields(const void* self) const;

    // Creation from content. Null / false for abstract types and types without a public default constructor.
    bool creatable() const { return m_addTo != nullptr || m_createAsset != nullptr; }
    Component* AddTo(GameObject& object) const;
    std::shared_ptr<ScriptableAsset> CreateAsset() const;

    // A pointer to this type's part of the object, or null when the object is not one.
    void* Cast(Object& object) const;
    void* Cast(ScriptableAsset& asset) const;
    const void* Cast(const ScriptableAsset& asset) const;

private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;

    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);

    std::string m_name;
    std::type_index m_type;
    TypeKind m_kind;
    std::optional<std::type_index> m_baseType;
    void* (*m_toBase)(void*) = nullptr;
    std::vector<FieldInfo> m_fields;
    std::vector<MethodInfo> m_methods;
    Component* (*m_addTo)(GameObject&) = nullptr;
    std::shared_ptr<ScriptableAsset> (*m_createAsset)() = nullptr;
    void* (*m_castObject)(Object*) = nullptr;
    void* (*m_castAsset)(ScriptableAsset*) = nullptr;
};

}  // namespace Engine
