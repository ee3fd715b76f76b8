/*
 * Builds live objects in a Scene from a parsed PrefabAsset. Builder works in two passes: the first
 * creates objects and components, applies names, poses and flags, and queues the component fields;
 * ApplyFields then reads the queue, with references resolved through a RefScope. Nested prefabs
 * are loaded and built by recursion, and the outer file's settings are laid over them. Roots stay
 * inactive until the fields are set and the beforeAwake hook has run, and a recorded error
 * destroys what was built.
 */
#include "engine/prefab/PrefabInstantiator.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/reflect/IAssetResolver.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Reference paths of one file: from its root (a prefab), or from the scene's roots, whose names are the
// first part of every path (a scene file).
class RefScope final : public IRefScope {
public:
    explicit RefScope(GameObject* root) : m_roots{root} {}
    RefScope() : m_scene(true) {}

    void AddRoot(GameObject* root) { m_roots.push_back(root); }

    // Returns null and fills `error` when nothing matches. In a prefab, "Body/ArmL" is looked up
    // below the root, whose own name is not part of the path; in a scene, "Player/Body" is "Body"
    // below the root named "Player".
    GameObject* FindObject(std::string_view path, std::string& error) const override {
        if (!m_scene) {
            if (path.empty()) return m_roots.front();
            if (GameObject* found = m_roots.front()->FindChild(path)) return found;
            error = "no object at path '" + std::string(path) + "'";
            return nullptr;
        }
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        if (rootName.empty()) {
            error = "a scene has no single root: a reference starts with the name of one of its roots, got '" +
                    std::string(path) + "'";
            return nullptr;
        }
        // Roots may share a name, so the search goes on when one lacks the child: with two roots
        // called "Door", "Door/Lock" finds the first that has a "Lock". A bare "Door" gives the
        // first root added.
        for (GameObject* root : m_roots) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
        }
        error = "no object at path '" + std::string(path) + "'";
        return nullptr;
    }

private:
    std::vector<GameObject*> m_roots;
    bool m_scene = false;
};

// Fields are set once the whole tree exists, so a reference may point anywhere in it.
struct PendingFields {
    // These pointers are borrowed: `data` and `file` belong to a PrefabAsset and `scope` to the
    // Builder, so their owners must stay alive until ApplyFields has run.
    Component* component;
    const PrefabComponentData* data;
    const std::string* file;
    const IRefScope* scope;
};

// Deepest chain of prefab instances inside prefab instances. Shipped content nests a few levels.
constexpr std::size_t kMaxPrefabNesting = 32;

// Holds the state of one instantiation: the queue of fields, the scopes and nested prefabs that
// the queue points into, and the GUIDs of the files being built. Call EnterFile first, then
// BuildRoot for each root, then ApplyFields.
class Builder {
public:
    Builder(Scene& scene, IAssetResolver* assets, ContentErrors& errors)
        : m_scene(scene), m_assets(assets), m_errors(errors) {}

    void EnterFile(const std::string& guid) {
        if (!guid.empty()) m_guidStack.push_back(guid);
    }

    RefScope* MakeSceneScope() {
        m_scopes.push_back(std::make_unique<RefScope>());
        return m_scopes.back().get();
    }

    // One root of the file being instantiated. It is created inactive; the flag it should end up with is
    // returned through `authoredActive`. `scope` is null for a prefab file (its scope starts at the root).
    GameObject* BuildRoot(const PrefabNodeData& node, const PrefabAsset& file, GameObject* parent,
                          const IRefScope* scope, bool& authoredActive) {
        // Reset for each root: Create sets m_top anew, and true is the flag of a root for which no
        // file mentions "active".
        m_top = nullptr;
        m_topActive = true;
        GameObject* root = BuildNode(node, file, parent, scope, true);
        authoredActive = m_topActive;
        return root;
    }

    // Sets the fields of every created component in creation order, so override values (queued after the
    // nested prefab's own) win.
    void ApplyFields() {
        for (const PendingFields& p : m_pending) {
            FieldReadContext context;
            // Each entry carries the file it was written in, so an error in an override names the
            // outer file and an error in a nested prefab's own field names that prefab's file.
            context.file = *p.file;
            context.errors = &m_errors;
            context.assets = m_assets;
            context.refsAllowed = true;
            context.refs = p.scope;
            JsonFieldReader reader(std::move(context));
            reader.ReadFields(*p.data->json, *p.data->type, p.data->type->Cast(*p.component), p.data->jsonPath,
                              {"type", "enabled"});
        }
        m_pending.clear();
    }

private:
    void Fail(const std::string& file, const std::string& path, std::string message) {
        m_errors.Add(file, path, std::move(message));
    }

    const IRefScope* MakeScope(GameObject* root) {
        m_scopes.push_back(std::make_unique<RefScope>(root));
        return m_scopes.back().get();
    }

    GameObject& Create(const std::string& name, GameObject* parent, bool top) {
        GameObject& object = m_scene.CreateGameObject(name, parent);
        if (top) {
            // Switched off before a component is added, so components do not wake with their
            // fields unset.
            object.SetActive(false);
            m_top = &object;
        }
        return object;
    }

    // Diverts the root's flag into m_topActive, because applying it now would wake the tree early.
    // Later calls replace earlier ones: if a nested prefab's root says false and its instance says
    // true, the root ends up active. Other objects take their flag at once.
    void SetActive(GameObject& object, bool active) {
        if (&object == m_top) {
            m_topActive = active;
        } else {
            object.SetActive(active);
        }
    }

    void ApplyPatch(GameObject& object, const PrefabObjectPatch& patch) {
        if (patch.name) object.SetName(*patch.name);
        if (patch.layer) object.SetLayer(*patch.layer);
        if (patch.tag) object.SetTag(*patch.tag);
        Transform& t = object.transform();
        if (patch.position) t.SetLocalPosition(*patch.position);
        if (patch.rotation) t.SetLocalEulerAngles(*patch.rotation);
        if (patch.scale) t.SetLocalScale(*patch.scale);
        if (patch.active) SetActive(object, *patch.active);
    }

    GameObject* BuildNode(const PrefabNodeData& node, const PrefabAsset& file, GameObject* parent,
                          const IRefScope* scope, bool top) {
        if (node.isInstance()) return BuildInstance(node, file, parent, scope, top);
        GameObject& object = Create(node.patch.name.value_or("GameObject"), parent, top);
        // A null scope means this object is the root of a prefab file, so the scope starts here
        // and is passed down to the file's other objects.
        if (!scope) scope = MakeScope(&object);
        ApplyPatch(object, node.patch);
        for (const PrefabComponentData& data : node.components) {
            Component* component = data.type->AddTo(object);
            if (data.enabled) component->SetEnabled(*data.enabled);
            m_pending.push_back(PendingFields{component, &data, &file.file(), scope});
        }
        for (const PrefabNodeData& child : node.children) BuildNode(child, file, &object, scope, false);
        return &object;
    }

    std::shared_ptr<PrefabAsset> ResolvePrefab(const PrefabNodeData& node, const PrefabAsset& file) {
        const std::string path = JsonPointer(node.jsonPath, "prefab");
        // The stack lists the files being built at this moment, so two sibling instances of A are
        // fine, while A containing B containing A is refused when A comes up again.
        if (std::find(m_guidStack.begin(), m_guidStack.end(), node.prefabGuid) != m_guidStack.end()) {
            Fail(file.file(), path, "prefab " + node.prefabGuid + " contains an instance of itself");
            return nullptr;
        }
        // Each nesting level is a level of recursion here and a file held in memory; a chain thousands
        // deep would exhaust the stack long before it made a sensible object.
        if (m_guidStack.size() >= kMaxPrefabNesting) {
            // The outermost file counts as a level when it has a GUID: 32 entries are then that
            // file and 31 nested prefabs, and one more is refused.
            Fail(file.file(), path,
                 "prefab " + node.prefabGuid + " would nest prefab instances deeper than " +
                     std::to_string(kMaxPrefabNesting) + " levels (an instance inside an instance inside ...)");
            return nullptr;
        }
        if (!m_assets) {
            Fail(file.file(), path, "cannot load prefab " + node.prefabGuid + ": no asset database to load it from");
            return nullptr;
        }
        std::string error;
        std::shared_ptr<void> resolved = m_assets->ResolveAsset(node.prefabGuid, typeid(PrefabAsset), error);
        if (!resolved) {
            Fail(file.file(), path, error.empty() ? "prefab " + node.prefabGuid + " could not be loaded" : error);
            return nullptr;
        }
        // The cast relies on the resolver having returned the type asked for through typeid.
        auto prefab = std::static_pointer_cast<PrefabAsset>(resolved);
        if (prefab->isScene() || prefab->roots().size() != 1) {
            Fail(file.file(), path, "asset " + node.prefabGuid + " (" + prefab->file() + ") is a scene, not a prefab");
            return nullptr;
        }
        // Queued fields point into this asset's component data and file name, so it is held for as
        // long as the Builder lives.
        m_nested.push_back(prefab);
        return prefab;
    }

    // An instance of another prefab: that prefab is built with its own file and scope, then this file's
    // settings and overrides are laid over it.
    GameObject* BuildInstance(const PrefabNodeData& node, const PrefabAsset& file, GameObject* parent,
                              const IRefScope* scope, bool top) {
        const std::shared_ptr<PrefabAsset> prefab = ResolvePrefab(node, file);
        if (!prefab) return nullptr;
        m_guidStack.push_back(node.prefabGuid);
        // The null scope makes the nested prefab start its own, so its paths are resolved from its
        // own root. Passing `top` on means that the object finally created for a root instance is
        // the one kept inactive.
        GameObject* root = BuildNode(prefab->roots().front(), *prefab, parent, nullptr, top);
        m_guidStack.pop_back();
        if (!root) return nullptr;

        ApplyPatch(*root, node.patch);
        // Null when this instance is itself the root of a prefab file; references in its overrides
        // then start at that root. Otherwise the enclosing file's scope serves, so an override can
        // refer to objects outside the nested prefab.
        if (!scope) scope = MakeScope(root);
        for (const PrefabOverrideData& change : node.overrides) {
            GameObject* target = change.path.empty() ? root : root->FindChild(change.path);
            if (!target) {
                Fail(file.file(), change.jsonPath,
                     "no object at path '" + change.path + "' in prefab " + prefab->file());
                continue;
            }
            ApplyPatch(*target, change.patch);
            for (const PrefabComponentData& data : change.components) {
                Component* component = nullptr;
                // Takes the first component that Cast accepts, so with two of the same type on the
                // object, the first is the one changed.
                for (std::size_t i = 0; i < target->componentCount() && !component; ++i) {
                    if (data.type->Cast(target->componentAt(i))) component = &target->componentAt(i);
                }
                if (!component) {
                    Fail(file.file(), data.jsonPath,
                         "object '" + (change.path.empty() ? target->name() : change.path) + "' of prefab " +
                             prefab->file() + " has no component '" + data.type->name() + "'");
                    continue;
                }
                if (data.enabled) component->SetEnabled(*data.enabled);
                m_pending.push_back(PendingFields{component, &data, &file.file(), scope});
            }
        }
        return root;
    }

    Scene& m_scene;
    IAssetResolver* m_assets;
    ContentErrors& m_errors;
    std::vector<PendingFields> m_pending;
    std::vector<std::unique_ptr<RefScope>> m_scopes;
    std::vector<std::shared_ptr<PrefabAsset>> m_nested;
    std::vector<std::string> m_guidStack;
    GameObject* m_top = nullptr;
    bool m_topActive = true;
};

void DestroyAll(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) DestroyImmediate(*root);
}

}  // namespace

GameObject* PrefabInstantiator::Instantiate(const PrefabAsset& prefab, const InstantiateOptions& options,
                                            ContentErrors& errors) {
    Scene* scene = options.parent ? &options.parent->scene() : options.scene;
    if (!scene) throw std::invalid_argument("PrefabInstantiator: neither a scene nor a parent was given");
    if (options.scene && options.scene != scene) {
        throw std::invalid_argument("PrefabInstantiator: the parent '" + options.parent->path() +
                                    "' is not in the given scene");
    }
    if (prefab.isScene()) {
        errors.Add(prefab.file(), "", "this is a scene file (it has \"roots\"); it has no single root to instantiate");
        return nullptr;
    }

    const std::size_t before = errors.size();
    Builder builder(*scene, options.assets, errors);
    builder.EnterFile(prefab.guid());
    bool active = true;
    GameObject* root = builder.BuildRoot(prefab.roots().front(), prefab, options.parent, nullptr, active);
    // Runs even when building failed, so field errors are reported in the same pass.
    builder.ApplyFields();
    // A null root comes with an error, since each failure to resolve a prefab is reported, and the
    // code below relies on that to use `root` unchecked. A root that was built in spite of errors
    // is destroyed.
    if (errors.size() != before) {
        if (root) DestroyImmediate(*root);
        return nullptr;
    }
    if (options.beforeAwake) {
        // The hook is the caller's code and may throw. The inactive tree is then removed from the
        // scene before the exception goes on.
        try {
            options.beforeAwake(*root);
        } catch (...) {
            DestroyImmediate(*root);
            throw;
        }
    }
    root->SetActive(active);
    return root;
}

// Builds the roots before reading fields, so a reference in the first root can point into the
// last. A prefab file is accepted too, and its single root gets a prefab's scope. An empty
// optional means errors, while an empty list is a scene without roots.
std::optional<std::vector<GameObject*>> PrefabInstantiator::InstantiateScene(const PrefabAsset& file, Scene& scene,
                                                                             const InstantiateOptions& options,
                                                                             ContentErrors& errors) {
    if (options.parent) throw std::invalid_argument("PrefabInstantiator: a scene file's roots take no parent");

    const std::size_t before = errors.size();
    Builder builder(scene, options.assets, errors);
    builder.EnterFile(file.guid());
    RefScope* scope = file.isScene() ? builder.MakeSceneScope() : nullptr;
    std::vector<GameObject*> roots;
    std::vector<bool> actives;
    for (const PrefabNodeData& node : file.roots()) {
        bool active = true;
        GameObject* root = builder.BuildRoot(node, file, nullptr, scope, active);
        if (!root) continue;
        roots.push_back(root);
        actives.push_back(active);
        if (scope) scope->AddRoot(root);
    }
    builder.ApplyFields();
    if (errors.size() != before) {
        DestroyAll(roots);
        return std::nullopt;
    }
    if (options.beforeAwake) {
        try {
            // The hook runs for all the roots before one is switched on, so no root wakes while
            // another still awaits its call.
            for (GameObject* root : roots) options.beforeAwake(*root);
        } catch (...) {
            DestroyAll(roots);
            throw;
        }
    }
    // Roots are switched on in file order, so a later root may still be inactive when an earlier
    // one wakes, though its fields are set.
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(actives[i]);
    return roots;
}

}  // namespace Engine
