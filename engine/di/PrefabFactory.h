#pragma once

#include <functional>
#include <string_view>

namespace Engine {

class DiContainer;
class GameObject;
class PrefabAsset;
class Scene;

// What a container asks of the content layer when it needs a new copy of a prefab
// (DiContainer::InstantiatePrefab, bindings made FromNewPrefab, template installers).
struct PrefabRequest {
    std::string_view guid;               // the prefab's asset GUID; empty when `asset` is given
    const PrefabAsset* asset = nullptr;  // an already loaded prefab, when the caller holds one
    GameObject* parent = nullptr;        // where the copy goes; null makes it a root
    Scene* scene = nullptr;              // the scene for a root copy; null leaves the choice to the factory
};

// The seam through which the container creates objects from prefabs; the content layer installs it on
// the project container (DiContainer::SetPrefabFactory) and sub-containers inherit it. The factory
// must build the copy, inject every component of it through `container` (InjectGameObject) before
// anything in it wakes, and return its root. It reports a broken prefab by throwing (or returning
// null, which the container turns into a DiError naming the prefab).
using PrefabFactoryFn = std::function<GameObject*(DiContainer& container, const PrefabRequest& request)>;

}  // namespace Engine
