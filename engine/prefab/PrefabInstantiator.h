#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/reflect/ContentError.h"

namespace Engine {

class GameObject;
class IAssetResolver;
class PrefabAsset;
class Scene;

struct InstantiateOptions {
    // Where the new objects go: `scene`, or the scene of `parent` when only the parent is given.
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    // Resolves asset fields and nested prefabs; without it any asset reference is an error.
    IAssetResolver* assets = nullptr;
    // Runs once per created root, after every field, reference and editor event is set and before any
    // component of the tree got Awake (dependency injection hooks in here).
    std::function<void(GameObject& root)> beforeAwake;
};

// Builds objects from a parsed prefab or scene file.
//
// The tree is built under its root held inactive, so no component is woken while fields are still being
// set; then beforeAwake runs, and finally the root gets its authored active flag back (Awake and OnEnable
// follow from that). In-file references are paths from the file's root ("" is the root itself; in a scene
// the first part names a root); inside a nested prefab, from that instance's root. Override values are
// read in the file that wrote them, so their references are paths in that file.
//
// All or nothing: on any content error every error found is added to `errors`, what was built is destroyed
// at once and nothing is left in the scene. An exception from beforeAwake likewise removes the tree, then
// propagates.
class PrefabInstantiator {
public:
    // The new root, or null on error. A scene file is an error here (it has no single root).
    static GameObject* Instantiate(const PrefabAsset& prefab, const InstantiateOptions& options, ContentErrors& errors);

    // Every root of a scene file (or the one root of a prefab file) into `scene`, at the end of its root
    // list, in file order; nullopt on error. options.scene is ignored and options.parent must be null.
    static std::optional<std::vector<GameObject*>> InstantiateScene(const PrefabAsset& file, Scene& scene,
                                                                    const InstantiateOptions& options,
                                                                    ContentErrors& errors);
};

}  // namespace Engine
