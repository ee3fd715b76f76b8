/*
 * Holds method calls wired to objects and runs them. AddCall finds the method through the target's
 * registered type and checks the argument's kind, so Invoke can call without checking kinds again.
 * Targets are held as references that may become null, which Invoke tests call by call.
 */
#include "engine/reflect/EditorEvent.h"

#include <stdexcept>
#include <string>

#include "engine/reflect/TypeRegistry.h"

namespace Engine {

namespace {

// The variant must hold exactly the declared kind: an int is not accepted for a float. An empty
// component reference fits any component parameter.
bool ArgFits(const MethodInfo& method, const MethodArg& arg) {
    switch (method.arg) {
        case ArgKind::None:
            return std::holds_alternative<std::monostate>(arg);
        case ArgKind::Bool:
            return std::holds_alternative<bool>(arg);
        case ArgKind::Int:
            return std::holds_alternative<int>(arg);
        case ArgKind::Float:
            return std::holds_alternative<float>(arg);
        case ArgKind::String:
            return std::holds_alternative<std::string>(arg);
        case ArgKind::Vector3:
            return std::holds_alternative<Vector3>(arg);
        case ArgKind::Object:
            return std::holds_alternative<Ref<GameObject>>(arg);
        case ArgKind::Component: {
            const auto* ref = std::get_if<Ref<Component>>(&arg);
            return ref && (!ref->Get() || method.acceptsComponent(*ref->Get()));
        }
    }
    return false;
}

// The most derived registered type the object is, found by walking the registrations; objects are few and
// this runs only when events are wired in code.
const MethodInfo* FindMethodOn(Object& target, std::string_view name, std::string& typeName) {
    // Replacing best only with a type derived from it makes registration order irrelevant along
    // one inheritance chain. typeName is set even when the method is not found, which lets AddCall
    // tell an unregistered target from an unknown method.
    for (TypeKind kind : {TypeKind::Component, TypeKind::GameObject}) {
        const TypeInfo* best = nullptr;
        for (const TypeInfo* type : TypeRegistry::TypesOf(kind)) {
            if (!type->Cast(target)) continue;
            if (!best || type->IsA(*best)) best = type;
        }
        if (best) {
            typeName = best->name();
            return best->FindMethod(name);
        }
    }
    return nullptr;
}

}  // namespace

void EditorEvent::AddCall(Object& target, std::string_view method, MethodArg arg) {
    std::string typeName;
    const MethodInfo* info = FindMethodOn(target, method, typeName);
    if (!info) {
        throw std::invalid_argument("EditorEvent: " +
                                    (typeName.empty()
                                         ? std::string("the target has no registered type")
                                         : "type '" + typeName + "' has no method '" + std::string(method) + "'"));
    }
    if (!ArgFits(*info, arg)) {
        throw std::invalid_argument("EditorEvent: method '" + std::string(method) + "' of '" + typeName + "' takes " +
                                    Describe(info->arg));
    }
    m_calls.push_back(Call{Ref<Object>(&target), info, std::move(arg)});
}

void EditorEvent::Invoke() const {
    // Nothing below touches the event itself, so it may be gone before the loop ends.
    const std::vector<Call> calls = m_calls;
    for (const Call& call : calls) {
        if (!call.method) continue;
        // Looked up just before its own call, since an earlier call in this run may have destroyed
        // the target.
        Object* target = call.target.Get();
        if (!target) continue;
        call.method->invoke(*target, call.arg);
    }
}

// Two blank entries give size() 2 and empty() true. An entry whose target was destroyed still
// counts as a call.
bool EditorEvent::empty() const {
    for (const Call& call : m_calls) {
        if (call.method) return false;
    }
    return true;
}

}  // namespace Engine
