/*
 * Turns the text of a prefab or scene file into a tree of PrefabNodeData that PrefabInstantiator
 * builds objects from. PrefabAsset::Parse loads the text into a JSON document owned by the asset,
 * and PrefabParser walks it from the top, recursing through children and handing component fields
 * to JsonFieldReader for a trial read. Component entries keep pointers into that document instead
 * of copies, so the document has to live as long as the tree. Errors gather in one ContentErrors
 * list, and a file that adds to it yields no asset.
 */
#include "engine/prefab/PrefabAsset.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/core/JsonText.h"
#include "engine/reflect/IAssetResolver.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace Engine {

using Json = nlohmann::ordered_json;

// Turns the JSON document into PrefabNodeData, checking as it goes and carrying on after an error so one
// pass reports everything.
class PrefabParser {
public:
    PrefabParser(std::string file, ContentErrors& errors) : m_file(std::move(file)), m_errors(errors) {}

    // The presence of "roots" alone decides between scene and prefab, whatever its value:
    // {"roots": 5} is a scene with a bad list, not a prefab with an unknown key. A prefab's one
    // object has the empty path, because it is the document itself.
    void Parse(PrefabAsset& asset) {
        const Json& document = *asset.m_document;
        if (!document.is_object()) {
            Fail("", "expected an object (a prefab) or {\"roots\": [...]} (a scene), got " + DescribeJson(document));
            return;
        }
        if (document.contains("roots")) {
            asset.m_isScene = true;
            ParseScene(asset, document);
        } else {
            asset.m_roots.push_back(ParseNode(document, ""));
        }
    }

private:
    void Fail(const std::string& path, std::string message) { m_errors.Add(m_file, path, std::move(message)); }

    // Reports each key outside `allowed` and returns whether there were none. A misspelt key such
    // as "postion" thus becomes an error at its own path instead of a setting that quietly does
    // nothing. Callers carry on afterwards and read the keys they know.
    bool CheckKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> allowed,
                   const char* what) {
        bool ok = true;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            Fail(JsonPointer(path, it.key()), "unknown key '" + it.key() + "' in " + what + " (expected " + list + ")");
            ok = false;
        }
        return ok;
    }

    // The caller has checked that "roots" exists, and the lookup below relies on it: operator[] on
    // a const JSON object must not be given a missing key. Each section is checked on its own, so
    // a bad "roots" does not hide errors in "installers" or "settings".
    void ParseScene(PrefabAsset& asset, const Json& document) {
        CheckKeys(document, "", {"roots", "installers", "settings"}, "a scene");
        const Json& roots = document["roots"];
        if (!roots.is_array()) {
            Fail("/roots", "expected a list of objects, got " + DescribeJson(roots));
        } else {
            for (std::size_t i = 0; i < roots.size(); ++i) {
                asset.m_roots.push_back(ParseNode(roots[i], JsonPointer("/roots", i)));
            }
        }
        if (const auto it = document.find("installers"); it != document.end()) {
            if (!it->is_array()) {
                Fail("/installers", "expected a list of installer type names, got " + DescribeJson(*it));
            } else {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& name = (*it)[i];
                    if (!name.is_string()) {
                        Fail(JsonPointer("/installers", i),
                             "expected an installer type name, got " + DescribeJson(name));
                    } else {
                        asset.m_installers.push_back(name.get<std::string>());
                    }
                }
            }
        }
        if (const auto it = document.find("settings"); it != document.end()) {
            if (!it->is_object()) {
                Fail("/settings", "expected an object, got " + DescribeJson(*it));
            } else {
                // Stored as text, so whoever reads the settings needs no access to the document.
                // Without this key the member keeps its default.
                asset.m_settingsJson = it->dump();
            }
        }
    }

    // Reads one value into a temporary, so `out` is untouched when the read fails. Callers fill an
    // optional of the patch after a success, so a value that was rejected leaves its setting
    // unset.
    template <class T>
    bool Read(const Json& value, T& out, const std::string& path) {
        T parsed{};
        FieldReadContext context;
        context.file = m_file;
        context.errors = &m_errors;
        JsonFieldReader reader(std::move(context));
        if (!reader.ReadValue(value, *ValueTypeOf<T>(), &parsed, path)) return false;
        out = std::move(parsed);
        return true;
    }

    // name, active, layer, tag, transform: whichever are present.
    void ParsePatch(const Json& object, const std::string& path, PrefabObjectPatch& patch) {
        if (const auto it = object.find("name"); it != object.end()) {
            std::string name;
            if (Read(*it, name, JsonPointer(path, "name"))) patch.name = std::move(name);
        }
        if (const auto it = object.find("active"); it != object.end()) {
            bool active = true;
            if (Read(*it, active, JsonPointer(path, "active"))) patch.active = active;
        }
        if (const auto it = object.find("layer"); it != object.end()) {
            int layer = 0;
            if (Read(*it, layer, JsonPointer(path, "layer"))) {
                // Both ends are allowed: 0 and 31 pass, while -1 and 32 are reported and leave the
                // patch's layer unset.
                if (layer < 0 || layer > 31) {
                    Fail(JsonPointer(path, "layer"), "expected a layer number in 0..31, got " + DescribeJson(*it));
                } else {
                    patch.layer = layer;
                }
            }
        }
        if (const auto it = object.find("tag"); it != object.end()) {
            std::string tag;
            if (Read(*it, tag, JsonPointer(path, "tag"))) patch.tag = std::move(tag);
        }
        if (const auto it = object.find("transform"); it != object.end()) {
            const std::string transformPath = JsonPointer(path, "transform");
            if (!it->is_object()) {
                Fail(transformPath, "expected {\"position\", \"rotation\", \"scale\"}, got " + DescribeJson(*it));
                return;
            }
            CheckKeys(*it, transformPath, {"position", "rotation", "scale"}, "a transform");
            // The two arrays run in the same order, so names[i] is read into slots[i]; a new
            // setting has to be added to both, to the loop's count and to the allowed keys above.
            // {"scale": [2, 2, 2]} fills slots[2] and leaves position and rotation unset.
            std::optional<Vector3>* slots[] = {&patch.position, &patch.rotation, &patch.scale};
            const char* names[] = {"position", "rotation", "scale"};
            for (int i = 0; i < 3; ++i) {
                const auto v = it->find(names[i]);
                if (v == it->end()) continue;
                Vector3 value{0.0f};
                if (Read(*v, value, JsonPointer(transformPath, names[i]))) *slots[i] = value;
            }
        }
    }

    // Checks a component's fields without an object: kinds, names, GUID syntax, methods of named targets.
    void CheckFields(const Json& fields, const TypeInfo& type, const std::string& path,
                     std::initializer_list<std::string_view> reserved) {
        FieldReadContext context;
        context.file = m_file;
        context.errors = &m_errors;
        context.refsAllowed = true;
        JsonFieldReader reader(std::move(context));
        // The null object makes this a trial run with nowhere to store the values. References are
        // allowed, yet no scope or asset resolver is given, so whether their targets exist is left
        // to the instantiator, which reads the same JSON again. `reserved` names the keys that the
        // caller handles itself.
        reader.ReadFields(fields, type, nullptr, path, reserved);
    }

    // Looks up a registered component type. Null means the error has been reported and the caller
    // should skip the entry. A name registered for another kind of type is refused with the same
    // message as an unknown one.
    const TypeInfo* ComponentType(const Json& name, const std::string& path) {
        if (!name.is_string()) {
            Fail(path, "expected a component type name, got " + DescribeJson(name));
            return nullptr;
        }
        const std::string typeName = name.get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || type->kind() != TypeKind::Component) {
            Fail(path, "unknown component type '" + typeName + "'");
            return nullptr;
        }
        return type;
    }

    // Appends an entry for each component whose type can be created, in file order, which is also
    // the order in which the instantiator adds them. An entry with an unusable type is skipped, so
    // the ones after it are still checked.
    void ParseComponents(const Json& list, const std::string& path, std::vector<PrefabComponentData>& out) {
        if (!list.is_array()) {
            Fail(path, "expected a list of components, got " + DescribeJson(list));
            return;
        }
        const TypeInfo* transformType = TypeRegistry::Find<Transform>();
        std::string specialisedTransformAt;  // the entry that replaces the object's Transform, if any
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            const std::string entryPath = JsonPointer(path, i);
            if (!entry.is_object() || !entry.contains("type")) {
                Fail(entryPath, "expected a component {\"type\": \"Name\", ...fields}, got " + DescribeJson(entry));
                continue;
            }
            const TypeInfo* type = ComponentType(entry["type"], JsonPointer(entryPath, "type"));
            if (!type) continue;
            // Compares the exact type, so Transform itself is turned away here while types derived
            // from it go on to the IsA test.
            if (type->type() == typeid(Transform)) {
                Fail(JsonPointer(entryPath, "type"), "every object has a Transform; set it with \"transform\"");
                continue;
            }
            if (type->IsA(*transformType)) {
                // A RectTransform takes the place of the object's one Transform; there is no room for two.
                if (!specialisedTransformAt.empty()) {
                    Fail(JsonPointer(entryPath, "type"), "the object has a " + type->name() + " already (at " +
                                                             specialisedTransformAt + "); it can have only one");
                    continue;
                }
                specialisedTransformAt = entryPath;
            }
            if (!type->creatable()) {
                Fail(JsonPointer(entryPath, "type"),
                     "component type " + type->name() + " is abstract or has no default constructor");
                continue;
            }
            PrefabComponentData data;
            data.type = type;
            data.jsonPath = entryPath;
            // Points into the asset's document, which must therefore stay unmodified. The field
            // values are read from here again at each instantiation.
            data.json = &entry;
            if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
                bool value = true;
                if (Read(*enabled, value, JsonPointer(entryPath, "enabled"))) data.enabled = value;
            }
            CheckFields(entry, *type, entryPath, {"type", "enabled"});
            // Reached even when a field was wrong; the error recorded for it makes Parse drop the
            // whole asset.
            out.push_back(std::move(data));
        }
    }

    // Parses one object and, by recursion, everything below it. It returns a node even for wrong
    // JSON, so the caller can go on with the siblings; the recorded error keeps such a node from
    // leaving Parse.
    PrefabNodeData ParseNode(const Json& object, const std::string& path) {
        PrefabNodeData node;
        node.jsonPath = path;
        if (!object.is_object()) {
            Fail(path,
                 "expected an object {\"name\", \"components\", \"children\", ...} or a prefab instance "
                 "{\"prefab\": \"<guid>\"}, got " +
                     DescribeJson(object));
            return node;
        }
        // An instance takes its components and children from the other prefab, so "components" or
        // "children" next to "prefab" is reported as an unknown key. Changes to the nested objects
        // go through "overrides".
        if (object.contains("prefab")) {
            ParseInstance(object, path, node);
            return node;
        }
        CheckKeys(object, path, {"name", "active", "layer", "tag", "transform", "components", "children"}, "an object");
        ParsePatch(object, path, node.patch);
        if (const auto it = object.find("components"); it != object.end()) {
            ParseComponents(*it, JsonPointer(path, "components"), node.components);
        }
        if (const auto it = object.find("children"); it != object.end()) {
            const std::string childrenPath = JsonPointer(path, "children");
            if (!it->is_array()) {
                Fail(childrenPath, "expected a list of objects, got " + DescribeJson(*it));
            } else {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    node.children.push_back(ParseNode((*it)[i], JsonPointer(childrenPath, i)));
                }
            }
        }
        return node;
    }

    // Fills `node` for an instance of another prefab. That prefab is not loaded here, so whether
    // an override's path and components exist in it comes out when the instance is built.
    void ParseInstance(const Json& object, const std::string& path, PrefabNodeData& node) {
        CheckKeys(object, path, {"prefab", "name", "active", "layer", "tag", "transform", "overrides"},
                  "a prefab instance");
        const Json& guid = object["prefab"];
        // A rejected GUID leaves prefabGuid empty, and isInstance() would then take the node for
        // an ordinary object. The error added here is what keeps it from being built.
        if (!guid.is_string() || !IsValidGuid(guid.get<std::string>())) {
            Fail(JsonPointer(path, "prefab"),
                 "expected the GUID of a prefab (32 lower-case hex digits), got " + DescribeJson(guid));
        } else {
            node.prefabGuid = guid.get<std::string>();
        }
        ParsePatch(object, path, node.patch);
        const auto overrides = object.find("overrides");
        if (overrides == object.end()) return;
        const std::string overridesPath = JsonPointer(path, "overrides");
        if (!overrides->is_object()) {
            Fail(overridesPath, "expected an object {\"path/in/prefab\": {...}}, got " + DescribeJson(*overrides));
            return;
        }
        // The ordered JSON type iterates keys as written, so overrides are stored, and later
        // applied, in file order.
        for (auto it = overrides->begin(); it != overrides->end(); ++it) {
            const std::string overridePath = JsonPointer(overridesPath, it.key());
            const Json& body = it.value();
            if (!body.is_object()) {
                Fail(overridePath, "expected an object of settings to override, got " + DescribeJson(body));
                continue;
            }
            CheckKeys(body, overridePath, {"name", "active", "layer", "tag", "transform", "components"}, "an override");
            PrefabOverrideData data;
            data.path = it.key();
            data.jsonPath = overridePath;
            ParsePatch(body, overridePath, data.patch);
            if (const auto components = body.find("components"); components != body.end()) {
                const std::string componentsPath = JsonPointer(overridePath, "components");
                if (!components->is_object()) {
                    Fail(componentsPath, "expected {\"ComponentType\": {fields}}, got " + DescribeJson(*components));
                } else {
                    for (auto c = components->begin(); c != components->end(); ++c) {
                        const std::string componentPath = JsonPointer(componentsPath, c.key());
                        // The type name is the key here, and wrapping it in a Json value lets
                        // ComponentType check it as it does in a component list. The type need not
                        // be creatable, since an override changes a component that is already on
                        // the object.
                        const TypeInfo* type = ComponentType(Json(c.key()), componentPath);
                        if (!type) continue;
                        if (!c.value().is_object()) {
                            Fail(componentPath, "expected an object of fields, got " + DescribeJson(c.value()));
                            continue;
                        }
                        PrefabComponentData component;
                        component.type = type;
                        component.jsonPath = componentPath;
                        component.json = &c.value();
                        if (const auto enabled = c.value().find("enabled"); enabled != c.value().end()) {
                            bool value = true;
                            if (Read(*enabled, value, JsonPointer(componentPath, "enabled"))) component.enabled = value;
                        }
                        // "type" is not reserved here, unlike in a component list, because the key
                        // of the entry already gives the type.
                        CheckFields(c.value(), *type, componentPath, {"enabled"});
                        data.components.push_back(std::move(component));
                    }
                }
            }
            node.overrides.push_back(std::move(data));
        }
    }

    std::string m_file;
    ContentErrors& m_errors;
};

// The constructor and destructor are defined here because the header has just a forward
// declaration of the JSON type, and destroying the unique_ptr to it needs the complete type.
PrefabAsset::PrefabAsset() = default;
PrefabAsset::~PrefabAsset() = default;

// Works in two stages that fail differently: malformed JSON gives one error and stops, while a
// well-formed document is walked to the end, so its errors come out together.
std::shared_ptr<PrefabAsset> PrefabAsset::Parse(std::string_view text, std::string file, ContentErrors& errors) {
    std::shared_ptr<PrefabAsset> asset(new PrefabAsset());
    asset->m_file = std::move(file);
    asset->m_document = std::make_unique<Json>();
    try {
        *asset->m_document = JsonText::ParseOrdered(text);
    } catch (const Json::parse_error& e) {
        errors.Add(asset->m_file, "", std::string("malformed JSON: ") + e.what());
        return nullptr;
    }
    // The list may already hold errors from other files, so growth is what counts: 2 before and 2
    // after means this file added none.
    const std::size_t before = errors.size();
    PrefabParser(asset->m_file, errors).Parse(*asset);
    if (errors.size() != before) return nullptr;
    return asset;
}

// Walks each root depth first, parent before children, and adds a GUID when it is first met:
// instances of A, B and A again give A, B. Nested prefabs are not opened, so following their own
// dependencies is up to the caller.
std::vector<std::string> PrefabAsset::PrefabDependencies() const {
    std::vector<std::string> out;
    auto visit = [&out](const PrefabNodeData& node, auto& self) -> void {
        if (node.isInstance() && std::find(out.begin(), out.end(), node.prefabGuid) == out.end()) {
            out.push_back(node.prefabGuid);
        }
        for (const PrefabNodeData& child : node.children) self(child, self);
    };
    for (const PrefabNodeData& root : m_roots) visit(root, visit);
    return out;
}

}  // namespace Engine
