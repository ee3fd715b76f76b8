/*
 * Runs the frame callbacks, keeps the lists of live components and carries out destruction for the
 * scenes it owns. Register enters a component in the registry and in one walk per frame callback,
 * and the Run methods go through those walks. Leaving a list nulls the slot instead of erasing it,
 * so positions hold during a walk until FinishFrame closes the gaps. Destroy requests are queued
 * and take their target out of the frame callbacks at once; FinishFrame, meant for the end of the
 * frame, turns them into DestroyNow calls and then unloads scenes.
 */
#include "engine/scene/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The buffer comes from malloc, hence
    // the free, which accepts null.
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}

// Visits a parent before its children. The child count is re-read at each step, so children added
// by the visitor are visited too.
template <class F>
void ForEachInTree(GameObject& root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) ForEachInTree(root.child(i), f);
}
}  // namespace

World::World(const Clock& clock) : m_clock(clock) {}

World::~World() {
    // Objects get their OnDisable/OnDestroy on shutdown too, newest scene first.
    while (!m_scenes.empty()) DestroyScene(*m_scenes.back());
}

Scene& World::CreateScene(std::string name) {
    // Uses plain new because the Scene constructor is private: World is a friend, but
    // std::make_unique is not.
    m_scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), m_nextSceneHandle++)));
    Scene& scene = *m_scenes.back();
    if (!m_activeScene) m_activeScene = &scene;
    return scene;
}

void World::UnloadScene(Scene& scene) {
    // A scene is queued once; a repeated request would otherwise leave a pointer in the queue to a
    // scene already deleted by the first.
    if (scene.m_unloading) return;
    scene.m_unloading = true;
    m_unloadScenes.push_back(&scene);
}

Scene& World::sceneAt(std::size_t index) const {
    if (index >= m_scenes.size()) {
        throw std::out_of_range("World: scene index " + std::to_string(index) + " out of range (" +
                                std::to_string(m_scenes.size()) + " scenes loaded)");
    }
    return *m_scenes[index];
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : m_scenes) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

void World::SetActiveScene(Scene& scene) {
    if (&scene.world() != this) throw std::invalid_argument("World::SetActiveScene: scene '" + scene.name() + "' belongs to another world");
    m_activeScene = &scene;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    // Scenes are searched in creation order and the first match wins.
    for (const auto& s : m_scenes) {
        if (auto* found = s->Find(nameOrPath)) return found;
    }
    return nullptr;
}

void World::ReportCallbackFailure(Component& component, const char* callbackName, const char* what) {
    Log::Error(std::string(callbackName) + " of " + TypeName(component) + " on '" + component.gameObject().path() +
               "' threw: " + what);
}

// Calls through a member pointer, which still dispatches to the override. An exception ends just
// this callback: it is logged and the walk goes on with the next component.
void World::SafeCall(Component& component, void (Component::*callback)(), const char* callbackName) {
    try {
        (component.*callback)();
    } catch (const std::exception& e) {
        ReportCallbackFailure(component, callbackName, e.what());
    } catch (...) {
        ReportCallbackFailure(component, callbackName, "unknown exception");
    }
}

// The per-frame walks read their size once: components created during a walk are not started yet,
// so they would be skipped anyway, and holes left by destroyed ones read as null.
void World::RunStartedCallback(Walk walk, void (Component::*callback)(), std::uint8_t defaultBit,
                               const char* callbackName) {
    // Held by reference, because a callback that adds components may reallocate the storage;
    // indexing through the vector stays valid.
    std::vector<Component*>& list = m_walks[walk].components;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A disabled component keeps its place in the walk and is passed over, so enabling it
        // again needs no new registration.
        if (!c || !c->m_started || !c->m_enableDelivered || c->m_pendingDestroy) continue;
        SafeCall(*c, callback, callbackName);
        // Only the default sets the bit; the slot still holding c means c was not destroyed meanwhile.
        if (list[i] == c && (c->m_defaultCallbacks & defaultBit)) LeaveWalk(walk, *c);
    }
}

void World::LeaveWalk(Walk walk, Component& component) {
    // A reference into the component, so the reset below is stored there. UINT32_MAX means it has
    // already left, which makes repeated calls harmless.
    std::uint32_t& index = component.m_walkIndex[walk];
    if (index == UINT32_MAX) return;
    m_walks[walk].components[index] = nullptr;
    index = UINT32_MAX;
    ++m_walks[walk].holes;
}

void World::RunFixedUpdate() {
    RunStartedCallback(kFixedUpdateWalk, &Component::FixedUpdate, Component::kDefaultFixedUpdate, "FixedUpdate");
}

// Start goes through the components not started yet, in creation order; the list is re-read as it
// grows, and those created this frame wait for the next one. Started ones leave it (compacted at
// the end of the frame).
void World::RunStart() {
    const std::uint64_t frame = m_clock.frameCount();
    std::vector<Component*>& pending = m_walks[kStartWalk].components;
    // Unlike the other walks, the size is read anew at each step.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (!c) continue;
        if (c->m_started) {
            // Nulling the slot does not shift the entries after it, so the loop index stays right.
            LeaveWalk(kStartWalk, *c);
        } else if (c->m_enableDelivered && !c->m_pendingDestroy && c->m_createdFrame < frame) {
            c->m_started = true;
            // Both the flag and the departure come before the call, because Start may destroy the
            // component and it must not be touched afterwards.
            LeaveWalk(kStartWalk, *c);
            SafeCall(*c, &Component::Start, "Start");
        }
    }
}

void World::RunUpdate() { RunStartedCallback(kUpdateWalk, &Component::Update, Component::kDefaultUpdate, "Update"); }

void World::RunLateUpdate() {
    RunStartedCallback(kLateUpdateWalk, &Component::LateUpdate, Component::kDefaultLateUpdate, "LateUpdate");
}

void World::BroadcastApplicationPause(bool paused) {
    // Uses the registry, since components drop out of the walks when they have no per-frame work.
    // Start need not have run; a delivered OnEnable is enough.
    const std::size_t n = m_registry.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_registry[i];
        if (!c || !c->m_enableDelivered || c->m_pendingDestroy) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            ReportCallbackFailure(*c, "OnApplicationPause", e.what());
        }
    }
}

void World::Register(Component& component) {
    component.m_registryIndex = static_cast<std::uint32_t>(m_registry.size());
    component.m_createdFrame = m_clock.frameCount();
    m_registry.push_back(&component);
    ++m_componentCount;
    // Each component joins every walk at first; those without an override of a per-frame callback
    // are dropped after its default has run once.
    for (int w = 0; w < kWalkCount; ++w) {
        component.m_walkIndex[w] = static_cast<std::uint32_t>(m_walks[w].components.size());
        m_walks[w].components.push_back(&component);
    }
}

void World::Unregister(Component& component) {
    // Transforms are never registered and keep UINT32_MAX, so the teardown of a whole object can
    // pass them in as well.
    if (component.m_registryIndex == UINT32_MAX) return;
    m_registry[component.m_registryIndex] = nullptr;
    component.m_registryIndex = UINT32_MAX;
    --m_componentCount;
    ++m_holes;
    for (int w = 0; w < kWalkCount; ++w) LeaveWalk(static_cast<Walk>(w), component);
}

void World::CompactWalks() {
    for (int w = 0; w < kWalkCount; ++w) {
        CallbackWalk& walk = m_walks[w];
        if (walk.holes == 0) continue;
        // Closes gaps while keeping the order, and rewrites the stored positions: in [A, null, C],
        // C moves from 2 to 1. The write position never passes the read position, so working in
        // place loses nothing.
        std::size_t out = 0;
        for (Component* c : walk.components) {
            if (!c) continue;
            c->m_walkIndex[w] = static_cast<std::uint32_t>(out);
            walk.components[out++] = c;
        }
        walk.components.resize(out);
        walk.holes = 0;
    }
}

void World::CompactRegistry() {
    if (m_holes == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_registry.size(); ++i) {
        if (Component* c = m_registry[i]) {
            c->m_registryIndex = static_cast<std::uint32_t>(out);
            m_registry[out++] = c;
        }
    }
    m_registry.resize(out);
    m_holes = 0;
}

void World::QueueDestroy(GameObject& object) {
    if (object.m_queuedForDestroy || object.m_destroying) return;
    // Set before the marking, which reads it. It also lets the object stay pending if it is later
    // moved to a parent that is not.
    object.m_queuedForDestroy = true;
    object.MarkPendingDestroyRecursive(true);
    m_destroyObjects.emplace_back(object);
}

void World::QueueDestroy(Component& component) {
    if (component.m_pendingDestroySelf || component.m_destroying) return;
    // Kept apart from m_pendingDestroy, which may just be inherited from the object and is
    // recomputed when that object moves.
    component.m_pendingDestroySelf = true;
    component.m_pendingDestroy = true;
    m_destroyComponents.emplace_back(component);
}

void World::DestroyNow(Component& component) {
    if (component.m_destroying || component.IsTransform()) return;
    // Set first, so that a destroy request made from OnDisable or OnDestroy returns at once
    // instead of starting over.
    component.m_destroying = true;
    if (component.m_enableDelivered) {
        component.m_enableDelivered = false;
        component.StopAllRoutines();
        SafeCall(component, &Component::OnDisable, "OnDisable");
    }
    // A component whose object was never active got no Awake and gets no OnDestroy either.
    if (component.m_awoken) SafeCall(component, &Component::OnDestroy, "OnDestroy");
    // Stops routines once more, as OnDestroy may have started new ones.
    component.StopAllRoutines();
    // The registry and walks hold plain pointers, so they must let go before RemoveComponent
    // deletes the component. Nothing may use the reference after that.
    Unregister(component);
    component.MarkDestroyed();
    component.gameObject().RemoveComponent(component);
}

void World::DestroyNow(GameObject& object) {
    if (object.m_destroying) return;
    // Everything in the subtree stops taking part first, so callbacks below cannot re-enter it.
    ForEachInTree(object, [](GameObject& o) {
        o.m_destroying = true;
        o.m_pendingDestroy = true;
    });
    ForEachInTree(object, [](GameObject& o) {
        // Written directly, because PropagateActivation does nothing on an object that is being
        // destroyed.
        o.m_activeInHierarchy = false;
        for (std::size_t i = 0; i < o.m_components.size(); ++i) {
            Component& c = *o.m_components[i];
            // The whole subtree gets OnDisable before the first OnDestroy, so no component sees a
            // neighbour destroyed while it is still being disabled.
            if (!c.m_enableDelivered) continue;
            c.m_enableDelivered = false;
            c.StopAllRoutines();
            SafeCall(c, &Component::OnDisable, "OnDisable");
        }
    });
    ForEachInTree(object, [](GameObject& o) {
        for (std::size_t i = 0; i < o.m_components.size(); ++i) {
            Component& c = *o.m_components[i];
            // Skips a component that is already in its own DestroyNow, so OnDestroy is not
            // delivered twice.
            if (c.IsTransform() || !c.m_awoken || c.m_destroying) continue;
            c.m_destroying = true;
            SafeCall(c, &Component::OnDestroy, "OnDestroy");
        }
    });
    // The callbacks are done, so this pass drops the World's pointers and marks everything as
    // destroyed while the memory is still there.
    ForEachInTree(object, [this](GameObject& o) {
        for (auto& c : o.m_components) {
            c->m_destroying = true;
            c->StopAllRoutines();
            Unregister(*c);
            c->MarkDestroyed();
        }
        o.MarkDestroyed();
    });

    std::unique_ptr<GameObject> doomed;
    if (GameObject* parent = object.m_parent) {
        auto& siblings = parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            // Taken out of the list before it is deleted, so the owner's list no longer shows the
            // object while its destructors run.
            doomed = std::move(*it);
            siblings.erase(it);
        }
    } else {
        auto& roots = object.m_scene->roots();
        auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
        if (it != roots.end()) {
            doomed = std::move(*it);
            roots.erase(it);
        }
    }
    doomed.reset();
}

void World::DestroyScene(Scene& scene) {
    // Also set here because World's destructor comes straight to this method without UnloadScene.
    // Each DestroyNow below takes its root out of the list, which is what ends the loop.
    scene.m_unloading = true;
    while (!scene.m_roots.empty()) DestroyNow(*scene.m_roots.back());
    scene.m_loaded = false;
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == m_scenes.end()) return;
    std::unique_ptr<Scene> doomed = std::move(*it);
    m_scenes.erase(it);
    // If the active scene goes, the oldest remaining one takes over, or none if this was the last.
    if (m_activeScene == &scene) m_activeScene = m_scenes.empty() ? nullptr : m_scenes.front().get();
}

void World::FinishFrame() {
    // Destruction callbacks may queue more destruction; keep going until the queues are empty.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // The queue is moved to a local first, because callbacks may append to the member while
        // this loop runs; the outer loop picks those up.
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyNow(*c);
        }
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& ref : objects) {
            // Get gives null for an object that is already gone, for example a child queued
            // together with its parent and deleted along with it.
            if (GameObject* o = ref.Get()) DestroyNow(*o);
        }
    }
    // Scenes go after the queues have drained, with the list moved out for the same reason.
    auto unloads = std::move(m_unloadScenes);
    m_unloadScenes.clear();
    for (Scene* scene : unloads) DestroyScene(*scene);
    // Compaction comes last, when this frame's destruction has left its gaps. Doing it during a
    // walk would shift entries under the loop index, so some would be skipped.
    CompactRegistry();
    CompactWalks();
}

}  // namespace Engine
