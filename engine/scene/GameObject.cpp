/*
 * Implements the scene-graph nodes, which own their components and children through unique_ptr:
 * hierarchy edits, lookups by name, activation and the entry points for destruction. Activation
 * runs through PropagateActivation, which delivers Awake, OnEnable and OnDisable down a subtree,
 * while AttachComponent delivers the first two to a component added to an active object. The flags
 * m_awoken and m_enableDelivered on a component record what it has received, and the World reads
 * them to decide who takes part in a frame. Pending-destroy marks are spread here, but the
 * teardown itself is done by the World.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : m_name(std::move(name)), m_scene(&scene) {
    // The Transform carries no per-frame callbacks, so it stays out of the World's registry.
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    // Marked as awoken by hand, because the activation code skips transforms and would never set
    // it.
    transform->m_awoken = true;
    // A plain pointer to the component owned by m_components.front(); the two must change
    // together, as ReplaceTransform does.
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition, the Transform last.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

World& GameObject::world() const { return m_scene->world(); }

void GameObject::SetLayer(int layer) {
    // Checked before the assignment, so a refused value leaves the old layer in place.
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("GameObject '" + path() + "': layer " + std::to_string(layer) +
                                " is outside 0..31");
    }
    m_layer = layer;
}

GameObject& GameObject::child(std::size_t index) const {
    if (index >= m_children.size()) {
        throw std::out_of_range("GameObject '" + path() + "': child index " + std::to_string(index) +
                                " out of range (" + std::to_string(m_children.size()) + " children)");
    }
    return *m_children[index];
}

GameObject& GameObject::CreateChild(std::string name) { return m_scene->CreateGameObject(std::move(name), this); }

// Walks up the parent links, starting with this object itself. SetParent relies on that start to
// refuse parenting an object under itself as well as under a descendant.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->m_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::string GameObject::path() const {
    std::string out = m_name;
    // Ancestors are put in front one at a time: for Gun under Hand under Player, the text grows
    // from "Gun" to "Hand/Gun" to "Player/Hand/Gun".
    for (const GameObject* o = m_parent; o; o = o->m_parent) out = o->m_name + "/" + out;
    return out;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" and "/A/B/" both resolve like "A/B".
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& c : current->m_children) {
            // The first sibling with a matching name is taken and there is no backtracking: if two
            // children are called A and only the second holds B, "A/B" finds nothing.
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    // Still being at the start means the path had no usable part, such as "" or "/", which counts
    // as not found.
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    const std::size_t from = siblingIndex();
    // An index past the end means the last place. The list holds at least this object, so the
    // subtraction does not wrap.
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index is the final position, counted after the removal: moving A to 2 in [A, B, C, D]
    // leaves [B, C, D] and then gives [B, C, A, D].
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == m_parent) return;
    // Refusing a parent from inside this subtree keeps the tree free of cycles, which the upward
    // walks in path and IsChildOf need in order to end.
    if (newParent && newParent->IsChildOf(*this)) {
        throw std::invalid_argument("Cannot parent '" + path() + "' under '" + newParent->path() +
                                    "': that object is inside it");
    }
    Vector3 worldPosition{}, worldScale{};
    Quaternion worldRotation{};
    // The world pose has to be read before the links change, since afterwards it would be computed
    // against the new parent.
    if (keepWorldPose) {
        worldPosition = m_transform->position();
        worldRotation = m_transform->rotation();
        worldScale = m_transform->lossyScale();
    }

    GameObject* const previousParent = m_parent;
    std::unique_ptr<GameObject> self;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        // Ownership moves into self before the slot is erased; erasing a slot that still owned
        // this object would delete it in the middle of the call.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = m_scene->ReleaseRoot(*this);
    }
    // Becoming a root keeps the current scene; going under a parent takes over that parent's
    // scene, for the whole subtree.
    Scene& target = newParent ? *newParent->m_scene : *m_scene;
    m_parent = newParent;
    if (newParent) {
        newParent->m_children.push_back(std::move(self));
    } else {
        target.AdoptRoot(std::move(self), target.m_roots.size());
    }
    if (&target != m_scene) SetSceneRecursive(target);

    m_transform->MarkDirty();
    if (keepWorldPose) {
        m_transform->SetPositionAndRotation(worldPosition, worldRotation);
        if (newParent) {
            const Vector3 parentScale = newParent->m_transform->lossyScale();
            // Local scale is world scale over the parent's: 6 under a parent scaled 2 becomes 3.
            // On an axis where the parent's scale is 0, the world value is used undivided.
            auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
            m_transform->SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                        divide(worldScale.z, parentScale.z)});
        } else {
            m_transform->SetLocalScale(worldScale);
        }
    }

    const bool inheritedPending = newParent && newParent->m_pendingDestroy;
    // Marks follow the new place. Leaving a parent that is pending destruction clears the
    // inherited mark, so this object outlives that parent, unless it was queued itself.
    if ((inheritedPending || m_queuedForDestroy) != m_pendingDestroy) MarkPendingDestroyRecursive(inheritedPending);

    const bool nowActive = m_activeSelf && (!newParent || newParent->m_activeInHierarchy);
    // Runs after the links, scene and pose are settled, so that callbacks see the object in its
    // new place.
    if (nowActive != m_activeInHierarchy) PropagateActivation(nowActive);
    m_transform->OnHierarchyChanged(previousParent);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // During destruction the flag is still recorded, but callbacks are left to World::DestroyNow.
    if (m_destroying) return;
    const bool parentActive = !m_parent || m_parent->m_activeInHierarchy;
    // Under an inactive parent just the flag changes; the callbacks follow when the parent is
    // activated and its propagation reads m_activeSelf.
    if (parentActive) PropagateActivation(active);
    m_transform->OnHierarchyChanged(m_parent);
}

void GameObject::PropagateActivation(bool active) {
    if (m_activeInHierarchy == active || m_destroying) return;
    m_activeInHierarchy = active;
    // Callbacks may flip this object back; each loop stops as soon as the state it delivers is stale.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (m_activeInHierarchy != active) break;
        Component& c = *m_components[i];
        if (c.IsTransform() || c.m_destroying) continue;
        if (active) {
            if (!c.m_awoken) {
                // Set before the call, so that a nested activation from inside Awake cannot run
                // Awake a second time.
                c.m_awoken = true;
                World::SafeCall(c, &Component::Awake, "Awake");
            }
            // Tested again because Awake may have switched off the object or the component, or
            // already caused OnEnable to be delivered.
            if (m_activeInHierarchy && c.m_enabled && !c.m_enableDelivered && !c.m_destroying) {
                c.m_enableDelivered = true;
                World::SafeCall(c, &Component::OnEnable, "OnEnable");
            }
        } else if (c.m_enableDelivered) {
            // Cleared before the callback, so a nested deactivation finds nothing left to deliver
            // and OnDisable stays paired with one OnEnable.
            c.m_enableDelivered = false;
            c.StopAllRoutines();
            World::SafeCall(c, &Component::OnDisable, "OnDisable");
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        GameObject& ch = *m_children[i];
        // Passes the current state instead of the argument, since a callback above may have
        // flipped it. Children that are off themselves are left out with their subtrees.
        if (ch.m_activeSelf) ch.PropagateActivation(m_activeInHierarchy);
    }
}

void GameObject::SetSceneRecursive(Scene& scene) {
    m_scene = &scene;
    for (auto& c : m_children) c->SetSceneRecursive(scene);
}

// Recomputes the marks instead of just setting them, so it can also clear them after a move.
// Objects and components that were queued on their own keep theirs in either case.
void GameObject::MarkPendingDestroyRecursive(bool inheritedPending) {
    m_pendingDestroy = inheritedPending || m_queuedForDestroy;
    for (auto& c : m_components) {
        if (!c->IsTransform()) c->m_pendingDestroy = m_pendingDestroy || c->m_pendingDestroySelf;
    }
    for (auto& child : m_children) child->MarkPendingDestroyRecursive(m_pendingDestroy);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (component->IsTransform()) {
        // A transform goes a separate way and is never registered with the World, so it takes up
        // no place in the callback walks.
        ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(component.release())));
        return;
    }
    if (m_destroying) {
        throw std::logic_error("GameObject '" + path() + "' is being destroyed; no component can be added to it");
    }
    Component& ref = *component;
    ref.m_gameObject = this;
    // A component added to an object that is already pending takes over the mark and so gets no
    // Start or Update.
    ref.m_pendingDestroy = m_pendingDestroy;
    m_components.push_back(std::move(component));
    // Registration comes before Awake, so the creation frame and list positions are already set if
    // Awake destroys the component. On an inactive object, Awake waits for PropagateActivation.
    world().Register(ref);
    if (m_activeInHierarchy) {
        ref.m_awoken = true;
        World::SafeCall(ref, &Component::Awake, "Awake");
        if (m_activeInHierarchy && ref.m_enabled && !ref.m_enableDelivered && !ref.m_destroying) {
            ref.m_enableDelivered = true;
            World::SafeCall(ref, &Component::OnEnable, "OnEnable");
        }
    }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    // A specialised transform (a UI rectangle) takes the plain one's place, keeping its pose; any
    // other second transform is a mistake.
    if (typeid(*m_transform) != typeid(Transform) || typeid(*replacement) == typeid(Transform)) {
        throw std::logic_error("GameObject '" + path() + "' already has a " +
                               (typeid(*m_transform) == typeid(Transform) ? "Transform" : "specialised Transform") +
                               "; it cannot take another");
    }
    replacement->m_gameObject = this;
    replacement->m_awoken = true;
    replacement->m_localPosition = m_transform->m_localPosition;
    replacement->m_localRotation = m_transform->m_localRotation;
    replacement->m_localScale = m_transform->m_localScale;
    // Repointed before the assignment below deletes the old transform, whose pose has been copied
    // by now.
    m_transform = replacement.get();
    m_components.front() = std::move(replacement);  // the plain Transform goes here; handles to it read null
    m_transform->OnHierarchyChanged(m_parent);
}

void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    // Erasing the slot deletes the component, so the caller's reference is dangling afterwards. A
    // component that is not in the list is ignored.
    if (it != m_components.end()) m_components.erase(it);
}

namespace {

// Runs ahead of both component overloads below, giving the caller an error where World::DestroyNow
// would just return without effect.
void RefuseTransform(const Component& component) {
    if (component.IsTransformComponent()) {
        throw std::logic_error("The Transform of '" + component.gameObject().path() +
                               "' cannot be destroyed; destroy the GameObject instead");
    }
}
}  // namespace

void Destroy(GameObject& object) { object.world().QueueDestroy(object); }

void Destroy(Component& component) {
    RefuseTransform(component);
    component.gameObject().world().QueueDestroy(component);
}

void DestroyImmediate(GameObject& object) { object.world().DestroyNow(object); }

void DestroyImmediate(Component& component) {
    RefuseTransform(component);
    component.gameObject().world().DestroyNow(component);
}

}  // namespace Engine
