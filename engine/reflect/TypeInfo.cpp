/*
 * Answers questions about a registered type by walking its chain of bases. Each TypeInfo stores
 * only its own fields and methods plus the type of its base, and base() resolves that through
 * TypeRegistry. Walks that return fields also carry an object pointer and shift it with m_toBase
 * at each step. Creation and casts go through function pointers set by TypeBuilder, which stay
 * null where a type does not support them.
 */
#include "engine/reflect/TypeInfo.h"

#include <stdexcept>

#include "engine/reflect/TypeRegistry.h"

namespace Engine {

const char* Describe(TypeKind kind) {
    switch (kind) {
        case TypeKind::Component:
            return "component";
        case TypeKind::Asset:
            return "asset";
        case TypeKind::Record:
            return "record";
        case TypeKind::GameObject:
            return "game object";
    }
    return "type";
}

TypeInfo::TypeInfo(std::string name, std::type_index type, TypeKind kind)
    : m_name(std::move(name)), m_type(type), m_kind(kind) {}

// Looked up on each call, so any walk along the bases can throw if one of them is not registered.
const TypeInfo* TypeInfo::base() const {
    if (!m_baseType) return nullptr;
    const TypeInfo* found = TypeRegistry::Find(*m_baseType);
    if (!found) {
        throw std::logic_error("type '" + m_name + "' names base '" + TypeRegistry::DisplayName(*m_baseType) +
                               "', which is not registered");
    }
    return found;
}

// Compares addresses, not names; a type also counts as itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        if (t == &other) return true;
    }
    return false;
}

// `self` changes only when a field is found. A null `self` stays null, which allows a search by
// name alone.
const FieldInfo* TypeInfo::FindField(std::string_view name, void*& self) const {
    void* part = self;
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const FieldInfo& field : t->m_fields) {
            if (field.name == name) {
                self = part;
                return &field;
            }
        }
        // A base part may start at another address than the derived object, so the pointer moves
        // along with `t`.
        if (t->m_toBase) part = part ? t->m_toBase(part) : nullptr;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    void* none = nullptr;
    return FindField(name, none);
}

// No pointer is adjusted here, since invoke takes an Object& and casts it itself.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const MethodInfo& method : t->m_methods) {
            if (method.name == name) return &method;
        }
    }
    return nullptr;
}

std::vector<std::pair<const FieldInfo*, void*>> TypeInfo::AllFields(void* self) const {
    std::vector<std::pair<const FieldInfo*, void*>> out;
    // The recursion puts the furthest base first, each field paired with the part that declares
    // it.
    if (const TypeInfo* b = base()) out = b->AllFields(self && m_toBase ? m_toBase(self) : nullptr);
    for (const FieldInfo& field : m_fields) out.emplace_back(&field, self);
    return out;
}

std::vector<std::pair<const FieldInfo*, const void*>> TypeInfo::AllFields(const void* self) const {
    std::vector<std::pair<const FieldInfo*, const void*>> out;
    for (const auto& [field, part] : AllFields(const_cast<void*>(self))) out.emplace_back(field, part);
    return out;
}

Component* TypeInfo::AddTo(GameObject& object) const { return m_addTo ? m_addTo(object) : nullptr; }

std::shared_ptr<ScriptableAsset> TypeInfo::CreateAsset() const { return m_createAsset ? m_createAsset() : nullptr; }

void* TypeInfo::Cast(Object& object) const { return m_castObject ? m_castObject(&object) : nullptr; }

void* TypeInfo::Cast(ScriptableAsset& asset) const { return m_castAsset ? m_castAsset(&asset) : nullptr; }

const void* TypeInfo::Cast(const ScriptableAsset& asset) const {
    return m_castAsset ? m_castAsset(const_cast<ScriptableAsset*>(&asset)) : nullptr;
}

void TypeInfo::AddField(FieldInfo field) {
    // The search includes bases, since a repeated name would give two fields the same JSON key.
    // Bases are seen only once Base<B>() has run.
    if (FindField(field.name)) {
        throw std::logic_error("type '" + m_name + "' lists field '" + field.name + "' twice");
    }
    m_fields.push_back(std::move(field));
}

// Checks this type alone, so a method may reuse a base's name; FindMethod then finds the derived
// one first.
void TypeInfo::AddMethod(MethodInfo method) {
    for (const MethodInfo& m : m_methods) {
        if (m.name == method.name) {
            throw std::logic_error("type '" + m_name + "' lists method '" + method.name + "' twice");
        }
    }
    m_methods.push_back(std::move(method));
}

}  // namespace Engine
