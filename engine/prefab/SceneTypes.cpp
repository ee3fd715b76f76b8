#include "engine/prefab/SceneTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

void BuildGameObject(TypeInfo& info) {
    TypeBuilder<GameObject>::Prepare(info);
    TypeBuilder<GameObject> b(info);
    b.Method("SetActive", &GameObject::SetActive);
}

void BuildTransform(TypeInfo& info) { TypeBuilder<Transform>::Prepare(info); }

}  // namespace

void RegisterSceneTypes() {
    TypeRegistry::Register("GameObject", typeid(GameObject), TypeKind::GameObject, &BuildGameObject);
    TypeRegistry::Register("Transform", typeid(Transform), TypeKind::Component, &BuildTransform);
}

namespace {
// The scene's types are known to the type registry before anything can look them up (this library
// links whole, so the object is kept).
[[maybe_unused]] const bool g_sceneTypesRegistered = (RegisterSceneTypes(), true);
}  // namespace

}  // namespace Engine
