#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class World;

// A loaded scene: it owns its root objects. Scenes live in the World; unloading destroys every
// object in them (OnDisable, OnDestroy) at the end of the frame.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    int handle() const { return m_handle; }
    World& world() const { return m_world; }
    bool isLoaded() const { return m_loaded; }
    bool IsUnloading() const { return m_unloading; }

    // A new root object, or a child of `parent` (which must be in this scene).
    GameObject& CreateGameObject(std::string name = "GameObject", GameObject* parent = nullptr);

    std::size_t rootCount() const { return m_roots.size(); }
    GameObject& root(std::size_t index) const;
    std::vector<GameObject*> GetRootGameObjects() const;

    // "Name" finds the first active object with that name anywhere in the scene; "A/B/C" is a path
    // from a root. Inactive objects are skipped, as is everything pending destruction.
    GameObject* Find(std::string_view nameOrPath) const;

private:
    friend class World;
    friend class GameObject;

    Scene(World& world, std::string name, int handle);

    void AdoptRoot(std::unique_ptr<GameObject> object, std::size_t index);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& roots() { return m_roots; }

    World& m_world;
    std::string m_name;
    int m_handle;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_loaded = true;
    bool m_unloading = false;
};

}  // namespace Engine
