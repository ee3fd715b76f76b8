#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {

class Scene;
class Transform;
class World;

// A node of the scene graph. It owns its components and its children; everything else refers to it
// through Ref<GameObject>. Create objects through Scene::CreateGameObject or CreateChild.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int layer() const { return m_layer; }
    void SetLayer(int layer);  // 0..31

    Transform& transform() const { return *m_transform; }
    Scene& scene() const { return *m_scene; }
    World& world() const;

    // activeSelf is this object's own flag; activeInHierarchy also needs every ancestor active.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsPendingDestroy() const { return m_pendingDestroy; }

    // Hierarchy. SetParent keeps the world pose by default; nullptr makes the object a root of its scene.
    GameObject* parent() const { return m_parent; }
    std::size_t childCount() const { return m_children.size(); }
    GameObject& child(std::size_t index) const;
    GameObject& CreateChild(std::string name = "GameObject");
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const GameObject& ancestor) const;  // true for the object itself too
    // "Path/To/Child" below this object, through inactive objects as well.
    GameObject* FindChild(std::string_view path) const;
    // "Root/Child" style path from the scene root, for messages.
    std::string path() const;

    // Components, in the order they were added (the Transform is always first). Adding a class derived
    // from Transform (a UI RectTransform) replaces the plain Transform in place, keeping its pose.
    template <class T, class... Args>
        requires std::derived_from<T, Component>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }

    std::size_t componentCount() const { return m_components.size(); }
    Component& componentAt(std::size_t index) const { return *m_components.at(index); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->m_pendingDestroy) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectComponents<T>(out);
        return out;
    }
    // Searches this object and its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Searches this object and its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->m_parent) {
            if (!includeInactive && !o->m_activeInHierarchy) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* o = this; o; o = o->m_parent) {
            if (!includeInactive && !o->m_activeInHierarchy) continue;
            o->CollectComponents<T>(out);
        }
        return out;
    }

private:
    friend class Scene;
    friend class World;
    friend class Component;
    friend class Transform;

    GameObject(Scene& scene, std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    void RemoveComponent(Component& component);

    template <class T>
    void CollectComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (c->m_pendingDestroy) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        CollectComponents<T>(out);
        for (const auto& child : m_children) child->CollectInChildren<T>(out, includeInactive);
    }

    // Activation changes travel down the subtree, delivering Awake/OnEnable or OnDisable.
    void PropagateActivation(bool active);
    void SetSceneRecursive(Scene& scene);
    void MarkPendingDestroyRecursive(bool pending);

    std::string m_name;
    std::string m_tag = "Untagged";
    Scene* m_scene;
    GameObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_pendingDestroy = false;
    bool m_queuedForDestroy = false;
    bool m_destroying = false;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

// Removal at the end of the frame (the object stops getting callbacks at once), or right away.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

}  // namespace Engine
