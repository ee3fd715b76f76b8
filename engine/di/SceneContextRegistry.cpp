#include "engine/di/SceneContextRegistry.h"

#include <algorithm>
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
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"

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

SceneOperation SceneContextRegistry::LoadSceneAsync(std::string_view guidOrAddress, LoadSceneMode mode,
                                                    std::function<void(DiContainer&)> extraBindings) {
    if (!extraBindings) return m_scenes.LoadSceneAsync(guidOrAddress, mode);
    const std::uint64_t id = ++m_nextLoadId;
    m_expected.push_back(ExpectedLoad{id, std::string(guidOrAddress), std::move(extraBindings)});
    SceneOperation operation = m_scenes.LoadSceneAsync(guidOrAddress, mode);
    // A load that fails before its file is built (unknown scene, unreadable file) never takes its hook:
    // drop it, so it cannot land on a later load of the same scene.
    operation.OnCompleted([this, alive = std::weak_ptr<const bool>(m_alive), id](const SceneOperation&) {
        if (alive.expired()) return;
        std::erase_if(m_expected, [id](const ExpectedLoad& expected) { return expected.id == id; });
    });
    return operation;
}

void SceneContextRegistry::BeforeInstantiate(Scene& scene, const PrefabAsset& file, ContentErrors& errors) {
    // Extras still waiting belong to a load whose file failed to build; loads do not overlap here.
    m_pending.clear();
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

    std::function<void(DiContainer&)> perLoad;
    const auto expected = std::find_if(m_expected.begin(), m_expected.end(), [&](const ExpectedLoad& e) {
        return e.key == file.guid() || e.key == scene.name();
    });
    if (expected != m_expected.end()) {
        perLoad = std::move(expected->bindings);
        m_expected.erase(expected);
    }

    context.InstallBindings(m_project);
    holder.SetActive(true);

    // The extra bindings wait for the file's roots: a hook may look at the scene's objects (a module's
    // parts, say) and bind them before anything is injected.
    if (m_extraBindings || perLoad) {
        m_pending.push_back(PendingExtras{
            scene.handle(), [extra = m_extraBindings, perLoad = std::move(perLoad), &scene, &context] {
                if (extra) extra(scene, context.container());
                if (perLoad) perLoad(context.container());
            }});
    }
}

void SceneContextRegistry::RunPendingExtras(Scene& scene) {
    const auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                      [&](const PendingExtras& p) { return p.sceneHandle == scene.handle(); });
    if (pending == m_pending.end()) return;
    std::function<void()> run = std::move(pending->run);
    m_pending.erase(pending);
    run();
}

void SceneContextRegistry::BeforeAwake(Scene& scene, GameObject& root) {
    SceneContext* context = SceneContext::For(scene);
    if (!context) return;
    RunPendingExtras(scene);
    context->container().InjectGameObject(root);
}

void SceneContextRegistry::AfterInstantiate(Scene& scene) {
    // A file without roots still gets its extra bindings, before the container is finished.
    RunPendingExtras(scene);
    if (SceneContext* context = SceneContext::For(scene)) context->Finish();
}

}  // namespace Engine
