#include "engine/di/SceneContextRegistry.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/SceneContext.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabAsset.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

SceneContextRegistry::SceneContextRegistry(SceneManager& scenes, DiContainer& project)
    : m_scenes(scenes), m_project(project) {
    SceneLoadHooks hooks;
    hooks.beforeInstantiate = [this](Scene& scene, const PrefabAsset& file, ContentErrors& errors) {
        BeforeInstantiate(scene, file, errors);
    };
    hooks.beforeAwake = [this](Scene& scene, GameObject& root) { BeforeAwake(scene, root); };
    hooks.afterInstantiate = [this](Scene& scene, ContentErrors&) { AfterInstantiate(scene); };
    m_scenes.SetLoadHooks(std::move(hooks));
}

SceneContextRegistry::~SceneContextRegistry() { m_scenes.SetLoadHooks({}); }

DiContainer* SceneContextRegistry::ContainerFor(const Scene& scene) {
    SceneContext* context = SceneContext::For(scene);
    return context ? &context->container() : nullptr;
}

void SceneContextRegistry::BeforeInstantiate(Scene& scene, const PrefabAsset& file, ContentErrors& errors) {
    // Inactive until its installers have installed: nothing on it wakes half set up.
    GameObject& holder = scene.CreateGameObject(kContextObjectName);
    holder.SetActive(false);
    SceneContext& context = holder.AddComponent<SceneContext>();

    const std::size_t before = errors.size();
    const std::vector<std::string>& names = file.installers();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string at = "/installers/" + std::to_string(i);
        const TypeInfo* type = TypeRegistry::Find(name);
        if (!type || type->kind() != TypeKind::Component) {
            errors.Add(file.file(), at,
                       "unknown component type '" + name +
                           "' (an installer is a registered component deriving from MonoInstaller)");
            continue;
        }
        if (!type->creatable()) {
            errors.Add(file.file(), at,
                       "component type '" + name +
                           "' cannot be created from content (abstract, or no default constructor)");
            continue;
        }
        Component* component = type->AddTo(holder);
        auto* installer = dynamic_cast<MonoInstaller*>(component);
        if (!installer) {
            DestroyImmediate(*component);
            errors.Add(file.file(), at, "component type '" + name + "' is not a MonoInstaller");
            continue;
        }
        context.AddInstaller(*installer);
    }
    if (errors.size() != before) return;

    if (m_extraBindings) {
        context.SetExtraBindings(
            [extra = m_extraBindings, &scene](DiContainer& container) { extra(scene, container); });
    }
    context.InstallBindings(m_project);
    holder.SetActive(true);
}

void SceneContextRegistry::BeforeAwake(Scene& scene, GameObject& root) {
    if (SceneContext* context = SceneContext::For(scene)) context->container().InjectGameObject(root);
}

void SceneContextRegistry::AfterInstantiate(Scene& scene) {
    if (SceneContext* context = SceneContext::For(scene)) context->Finish();
}

}  // namespace Engine
