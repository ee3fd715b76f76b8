#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ContentError.h"

namespace Engine {

class TypeInfo;

// Object settings that may be authored on an object or patched by an override; unset members are left alone.
struct PrefabObjectPatch {
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<std::string> tag;
    std::optional<Vector3> position;
    std::optional<Vector3> rotation;  // Euler degrees
    std::optional<Vector3> scale;
};

// One entry of "components": the registered type and its authored JSON (fields are read when instantiating).
struct PrefabComponentData {
    const TypeInfo* type = nullptr;
    std::string jsonPath;
    const nlohmann::ordered_json* json = nullptr;
    std::optional<bool> enabled;
};

// One entry of a nested instance's "overrides": a path from the instance root ("" for the root) and the
// settings and component fields to change there.
struct PrefabOverrideData {
    std::string path;
    std::string jsonPath;
    PrefabObjectPatch patch;
    std::vector<PrefabComponentData> components;  // matched on the object by registered type
};

// One object of the file: either authored in place or an instance of another prefab (`prefabGuid` set).
struct PrefabNodeData {
    std::string jsonPath;
    PrefabObjectPatch patch;
    std::vector<PrefabComponentData> components;
    std::vector<PrefabNodeData> children;
    std::string prefabGuid;
    std::vector<PrefabOverrideData> overrides;

    bool isInstance() const { return !prefabGuid.empty(); }
};

// A parsed prefab or scene file. A prefab file is one object:
//   {"name": "Nail", "active": true, "layer": 0, "tag": "Untagged",
//    "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]},
//    "components": [{"type": "Nail", "enabled": true, "m_depth": 0.3, ...}], "children": [...]}
// or an instance of another prefab:
//   {"prefab": "<guid>", "name": "Renamed", "active": false, "transform": {...},
//    "overrides": {"Body/ArmL": {"active": false, "transform": {...}, "components": {"Nail": {"m_depth": 0.5}}}}}
// A specialised Transform (a UI RectTransform) is listed among the components, at most one per object, and
// replaces the plain one; "transform" still sets the pose it starts from.
// A scene file is {"roots": [object, ...], "installers": ["TypeName", ...], "settings": {...}}; "installers"
// (names of the scene's installers) and "settings" (free-form, read by the scene context) are the only
// other top-level keys a scene may have.
//
// Parse checks everything that does not need the scene or other assets: the shape of every object, component
// type names, field names and value kinds, enum names, GUID syntax, method names of editor events. What does
// (in-file references, other assets, nested prefabs) is checked by PrefabInstantiator.
class PrefabAsset {
public:
    // Null when the file has errors (all of them are added to `errors`).
    static std::shared_ptr<PrefabAsset> Parse(std::string_view text, std::string file, ContentErrors& errors);

    ~PrefabAsset();
    PrefabAsset(const PrefabAsset&) = delete;
    PrefabAsset& operator=(const PrefabAsset&) = delete;

    const std::string& file() const { return m_file; }
    // Stamped by the asset database.
    const std::string& guid() const { return m_guid; }
    void SetGuid(std::string guid) { m_guid = std::move(guid); }

    bool isScene() const { return m_isScene; }
    // One for a prefab file; a scene's roots otherwise.
    const std::vector<PrefabNodeData>& roots() const { return m_roots; }
    const std::vector<std::string>& installers() const { return m_installers; }
    // The scene's "settings" object as JSON text ("{}" when absent).
    const std::string& settingsJson() const { return m_settingsJson; }
    // GUIDs of every prefab this file instantiates directly, each once, in file order.
    std::vector<std::string> PrefabDependencies() const;

private:
    PrefabAsset();
    friend class PrefabParser;

    std::string m_file;
    std::string m_guid;
    bool m_isScene = false;
    std::unique_ptr<nlohmann::ordered_json> m_document;
    std::vector<PrefabNodeData> m_roots;
    std::vector<std::string> m_installers;
    std::string m_settingsJson = "{}";
};

}  // namespace Engine
