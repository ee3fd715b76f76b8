#pragma once

#include "engine/di/PrefabFactory.h"

namespace Engine {

class AssetDatabase;
class DiContainer;
class World;

// The prefab factory over content: it loads the prefab from `assets` (by GUID or address, unless the
// request carries a loaded one), builds the copy with PrefabInstantiator and injects every component of
// it through the container that asked (DiContainer::InjectGameObject, so a GameObjectContext on the
// copy gets its sub-container) before anything in it wakes; Start follows in the next frame as for any
// new object. Nested prefabs and asset fields resolve through `assets`.
//
// A root copy goes to the request's scene, or to `world`'s active scene when the container knows of
// none (the project container); with no world given such a copy is refused with a DiError. `world`,
// when given, must outlive the containers using the factory, as `assets` must. Content errors are logged, every line, and thrown as a
// PrefabContentError naming the prefab; errors from injection (a DiResolveError) propagate as they are.
// Either way nothing of the copy is left. The prefab file holds one load reference only while the copy
// is built. `assets` must outlive the containers using the factory; if it does not, they throw DiError.
PrefabFactoryFn ContentPrefabFactory(AssetDatabase& assets, World* world = nullptr);

// Sets ContentPrefabFactory(assets) on `container`, normally the project container: its scene and object
// containers find it there, and each injects copies with its own bindings.
void InstallContentFactory(DiContainer& container, AssetDatabase& assets, World* world = nullptr);

}  // namespace Engine
