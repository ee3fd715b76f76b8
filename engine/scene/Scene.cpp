/*
 * Keeps a scene's root objects in an ordered list of owning pointers; objects further down are
 * owned by their parent's child list. Creation puts a new object into one of the two, AdoptRoot
 * and ReleaseRoot move ownership in and out, and lookups walk the tree in list order, handing out
 * non-owning pointers.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

Scene::Scene(World& world, std::string name, int handle) : m_world(world), m_name(std::move(name)), m_handle(handle) {}

// Defined here, where GameObject is a complete type, because destroying the root list deletes the
// objects.
Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    if (parent && &parent->scene() != this) {
        throw std::invalid_argument("Scene '" + m_name + "': cannot create '" + name + "' under '" + parent->path() +
                                    "', which belongs to scene '" + parent->scene().name() + "'");
    }
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    // Taken before the pointer is moved; the object stays where it is on the heap, so the
    // reference remains valid.
    GameObject& ref = *object;
    if (parent) {
        ref.m_parent = parent;
        // A new child takes over its parent's state: under an inactive parent it starts inactive
        // in the hierarchy, and under one pending destruction it is pending too.
        ref.m_activeInHierarchy = parent->m_activeInHierarchy;
        ref.m_pendingDestroy = parent->m_pendingDestroy;
        parent->m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    return ref;
}

GameObject& Scene::root(std::size_t index) const {
    if (index >= m_roots.size()) {
        throw std::out_of_range("Scene '" + m_name + "': root index " + std::to_string(index) + " out of range (" +
                                std::to_string(m_roots.size()) + " roots)");
    }
    return *m_roots[index];
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots) out.push_back(r.get());
    return out;
}

namespace {
bool Findable(const GameObject& o) { return o.activeInHierarchy() && !o.IsPendingDestroy(); }

// Depth first, a parent before its children. With roots A (child X) and X, searching "X" returns
// A's child. An object that is not findable hides its whole subtree.
GameObject* FindByName(const GameObject& o, std::string_view name) {
    if (!Findable(o)) return nullptr;
    if (o.name() == name) return const_cast<GameObject*>(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (auto* found = FindByName(o.child(i), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (const auto& r : m_roots) {
            if (auto* found = FindByName(*r, nameOrPath)) return found;
        }
        return nullptr;
    }
    // "/A/B" equals "A/B", but "/A" matches only roots, whereas "A" without a slash searches at
    // any depth.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const auto slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (const auto& r : m_roots) {
        if (r->name() != rootName || !Findable(*r)) continue;
        if (rest.empty()) return r.get();
        GameObject* found = r->FindChild(rest);
        // An unfindable match does not end the search; a later root of the same name may still
        // supply one.
        if (found && Findable(*found)) return found;
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object, std::size_t index) {
    // An index past the end appends: 9 with three roots becomes 3.
    index = std::min(index, m_roots.size());
    m_roots.insert(m_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == m_roots.end()) {
        throw std::logic_error("Scene '" + m_name + "': '" + object.name() + "' is not one of its roots");
    }
    // Ownership is moved out before the erase, which would otherwise destroy the object. The
    // caller must keep the result, and later roots shift down by one.
    std::unique_ptr<GameObject> out = std::move(*it);
    m_roots.erase(it);
    return out;
}

}  // namespace Engine
