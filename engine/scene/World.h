#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/WorldServices.h"

namespace Engine {

class Clock;
class Component;
class GameObject;
class Scene;

// Everything alive in the game: the loaded scenes and, across them, every component in creation
// order. The Application calls its phases in frame order; objects register here as they are made.
class World {
public:
    explicit World(const Clock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Clock& clock() const { return m_clock; }
    // The systems that serve this world's components; see WorldServices.
    WorldServices& services() { return m_services; }
    const WorldServices& services() const { return m_services; }

    // Scenes. The first scene created becomes the active one; new objects go to the active scene.
    Scene& CreateScene(std::string name);
    void UnloadScene(Scene& scene);  // finishes at the end of the frame
    std::size_t sceneCount() const { return m_scenes.size(); }
    Scene& sceneAt(std::size_t index) const;
    Scene* FindScene(std::string_view name) const;
    Scene* activeScene() const { return m_activeScene; }
    void SetActiveScene(Scene& scene);

    // First active object named `nameOrPath` (or at that root path) in any loaded scene.
    GameObject* Find(std::string_view nameOrPath) const;

    // Frame phases.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastApplicationPause(bool paused);
    // End of frame: queued destructions, then scene unloads, then registry compaction.
    void FinishFrame();

    std::size_t componentCount() const { return m_componentCount; }

    // Bookkeeping used by GameObject and Component.
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    // Invokes one engine callback, logging instead of propagating what it throws, so that one broken
    // component does not stop the frame for everyone else.
    static void SafeCall(Component& component, void (Component::*callback)(), const char* callbackName);
    static void ReportCallbackFailure(Component& component, const char* callbackName, const char* what);

private:
    // The components one callback still has to visit, in creation order; null where a component left
    // or turned out not to need it. Components join every walk when they register.
    enum Walk { kStartWalk, kFixedUpdateWalk, kUpdateWalk, kLateUpdateWalk, kWalkCount };
    struct CallbackWalk {
        std::vector<Component*> components;
        std::size_t holes = 0;
    };

    void RunStartedCallback(Walk walk, void (Component::*callback)(), std::uint8_t defaultBit, const char* callbackName);
    void LeaveWalk(Walk walk, Component& component);
    void DestroyScene(Scene& scene);
    void CompactRegistry();
    void CompactWalks();

    const Clock& m_clock;
    WorldServices m_services;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    int m_nextSceneHandle = 1;

    std::vector<Component*> m_registry;  // creation order; null where a component left
    std::size_t m_componentCount = 0;
    std::size_t m_holes = 0;
    CallbackWalk m_walks[kWalkCount];

    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<Scene*> m_unloadScenes;
};

}  // namespace Engine
