#pragma once

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"

namespace Engine {

class EditorEvent;
class GameObject;
class IAssetResolver;

// Where in-file references are looked up while a prefab is being instantiated.
class IRefScope {
public:
    virtual ~IRefScope() = default;
    // The object at `path` ("" for the scope's root), or null with `error` saying why.
    virtual GameObject* FindObject(std::string_view path, std::string& error) const = 0;
};

struct FieldReadContext {
    std::string file;
    ContentErrors* errors = nullptr;
    // Asset fields are resolved here; without it they are an error when reading into an object.
    IAssetResolver* assets = nullptr;
    // Whether in-file references and editor events are meaningful (prefabs and scenes, not config assets).
    bool refsAllowed = false;
    // Resolves references when reading into objects; checking without objects needs none.
    const IRefScope* refs = nullptr;
};

// Reads authored JSON into registered objects, by their type descriptions, reporting every problem to the
// context's ContentErrors with the JSON path at fault. Every read also works without an object (a null
// target): it then only checks what can be checked without a scene or other assets (shape, kinds, names,
// GUID syntax, method names), which is how files are validated when they are parsed. Properties
// (TypeBuilder::Property) are set through their setters, one call per key, in the file's order.
class JsonFieldReader {
public:
    explicit JsonFieldReader(FieldReadContext context);

    // Each key of `object` is a field of `type` (bases included) except those in `reserved`. `self` points at
    // an instance of `type`, or is null. False when anything was wrong.
    bool ReadFields(const nlohmann::ordered_json& object, const TypeInfo& type, void* self, const std::string& path,
                    std::initializer_list<std::string_view> reserved = {});
    bool ReadValue(const nlohmann::ordered_json& value, const ValueType& type, void* target, const std::string& path);

    const FieldReadContext& context() const { return m_context; }

private:
    // One authored field: in place, or through the setter of a property.
    bool ReadField(const nlohmann::ordered_json& value, const FieldInfo& field, void* self, const std::string& path);
    bool Fail(const std::string& path, std::string message);
    bool ExpectKind(const nlohmann::ordered_json& value, ValueKind kind, const std::string& path);
    bool ReadInt(const nlohmann::ordered_json& value, const ValueType& type, void* target, const std::string& path);
    bool ReadNumber(const nlohmann::ordered_json& value, double& out, const std::string& path);
    bool ReadEnum(const nlohmann::ordered_json& value, const ValueType& type, void* target, const std::string& path);
    bool ReadVector(const nlohmann::ordered_json& value, float* out, std::size_t count, const std::string& path);
    bool ReadColor(const nlohmann::ordered_json& value, void* target, const std::string& path);
    bool ReadCurve(const nlohmann::ordered_json& value, void* target, const std::string& path);
    template <class T>
    bool ReadRange(const nlohmann::ordered_json& value, ValueKind kind, void* target, const std::string& path);
    bool ReadList(const nlohmann::ordered_json& value, const ValueType& type, void* target, const std::string& path);
    bool ReadRecord(const nlohmann::ordered_json& value, const ValueType& type, void* target, const std::string& path);
    bool ReadAsset(const nlohmann::ordered_json& value, const ValueType& type, void* target, const std::string& path);
    bool ReadRef(const nlohmann::ordered_json& value, const ValueType& type, void* target, const std::string& path);
    bool ReadEvent(const nlohmann::ordered_json& value, void* target, const std::string& path);

    // A reference {"ref": path, "component": name}: to the object when `wantComponent` is false, else to a
    // component that `accepts` (named, or the first fitting one). Null JSON is a null reference. Without
    // `resolve` (no objects to look in) only the shape and the component type name are checked. A named
    // component is looked for even when the object is what is wanted, so a wrong name is still reported.
    struct RefTarget {
        GameObject* object = nullptr;
        Component* component = nullptr;
        const TypeInfo* namedType = nullptr;  // the "component" name, when given
    };
    bool ReadRefTarget(const nlohmann::ordered_json& value, bool wantComponent, bool (*accepts)(Component&),
                       std::type_index acceptsType, bool resolve, RefTarget& out, const std::string& path);

    // The steps of one editor-event call {"target": ..., "method": ..., "arg": ...}: its keys and method
    // name, whom it calls (a named component's method, else the object's, else its first component's
    // that has one; unknown until the objects exist), and the argument the method takes. A call left
    // blank keeps its place in `built` and never runs.
    struct CallSite {
        const MethodInfo* method = nullptr;  // null: not known before the objects exist
        Object* callee = nullptr;
        std::string ownerName;
    };
    bool ReadEventCall(const nlohmann::ordered_json& entry, const std::string& entryPath, bool resolve,
                       EditorEvent& built);
    bool ReadCallShape(const nlohmann::ordered_json& entry, const std::string& entryPath, std::string& methodName);
    bool FindCallSite(const RefTarget& where, const nlohmann::ordered_json& targetJson, const std::string& methodName,
                      bool resolve, const std::string& entryPath, CallSite& site);
    bool ReadCallArg(const nlohmann::ordered_json& argJson, const MethodInfo& method, const std::string& takes,
                     bool resolve, const std::string& argPath, MethodArg& arg);

    FieldReadContext m_context;
};

// JSON-pointer building: "/a" + "b~/c" gives "/a/b~0~1c".
std::string JsonPointer(const std::string& base, std::string_view key);
std::string JsonPointer(const std::string& base, std::size_t index);
// A short rendering of a JSON value for messages (long values are cut).
std::string DescribeJson(const nlohmann::ordered_json& value);

}  // namespace Engine
