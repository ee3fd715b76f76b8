#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

using BulletConvert::FromBullet;

// A pair begins once its shapes come this close (metres) and then lasts as long as Bullet keeps a
// contact point for it, i.e. until they are its breaking threshold apart. The gap between the two keeps
// a resting or grazing pair from flickering in and out.
constexpr float kContactOffset = 0.01f;

// Queued with Destroy() counts as gone already.
bool Participates(const Collider& collider) { return !collider.IsPendingDestroy(); }

// Every live component of the object, each checked again just before its turn: a handler may disable,
// destroy or deactivate what comes after it.
template <class F>
void Broadcast(GameObject& object, F&& deliver) {
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return;
    std::vector<Ref<Component>> targets;
    targets.reserve(object.componentCount());
    for (std::size_t i = 0; i < object.componentCount(); ++i) targets.emplace_back(&object.componentAt(i));
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (component && ComponentMessages::IsLive(*component)) deliver(*component);
    }
}

// Which collider of an object a contact point belongs to. Compound children are numbered; a point on
// a mesh triangle carries the triangle instead (partId >= 0), which only tells us it was a mesh.
Collider* Resolve(const btCollisionObject* object, int partId, int index,
                  const std::vector<Collider*>& (*children)(const Rigidbody&)) {
    void* user = object ? object->getUserPointer() : nullptr;
    if (!user) return nullptr;
    if (object->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(user);
    const std::vector<Collider*>& parts = children(*static_cast<const Rigidbody*>(user));
    if (parts.empty()) return nullptr;
    if (parts.size() == 1) return parts.front();
    if (partId < 0 && index >= 0 && static_cast<std::size_t>(index) < parts.size()) {
        return parts[static_cast<std::size_t>(index)];
    }
    for (Collider* part : parts) {
        if (dynamic_cast<MeshCollider*>(part)) return part;
    }
    return parts.front();
}

Collision CollisionWith(Collider& other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.transform = &other.transform();
    collision.gameObject = &other.gameObject();
    collision.relativeVelocity = relativeVelocity;
    collision.contacts = std::move(contacts);
    return collision;
}

}  // namespace

ContactEvents::ContactEvents() = default;
ContactEvents::~ContactEvents() = default;

const ContactEvents::Pair* ContactEvents::FindPair(const PairKey& key) const {
    const auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                                     [](const Pair& pair, const PairKey& k) { return pair.key < k; });
    return it != m_pairs.end() && it->key == key ? &*it : nullptr;
}

ContactEvents::Pair* ContactEvents::FindPair(const PairKey& key) {
    return const_cast<Pair*>(std::as_const(*this).FindPair(key));
}

ContactEvents::Message ContactEvents::ExitOf(const Pair& pair) {
    Message exit;
    exit.kind = Kind::TriggerExit;
    exit.key = pair.key;
    exit.first = pair.first;
    exit.second = pair.second;
    exit.firstEntered = pair.firstEntered;
    exit.secondEntered = pair.secondEntered;
    return exit;
}

void ContactEvents::Collect(btDispatcher& dispatcher) {
    auto children = [](const Rigidbody& body) -> const std::vector<Collider*>& { return body.m_childColliders; };
    auto dynamicSide = [](const Collider& collider) { return collider.m_body && collider.m_body->Dynamic(); };

    m_points.clear();
    m_contacts.clear();
    m_enters.clear();
    m_pending.clear();
    m_nextPairs.clear();

    std::uint32_t order = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* a = Resolve(object0, point.m_partId0, point.m_index0, children);
            Collider* b = Resolve(object1, point.m_partId1, point.m_index1, children);
            if (!a || !b || a == b || !Participates(*a) || !Participates(*b)) continue;
            const bool trigger = a->isTrigger() || b->isTrigger();
            if (!trigger && !dynamicSide(*a) && !dynamicSide(*b)) continue;

            const bool aFirst = a->instanceId() < b->instanceId();
            Point& record = m_points.emplace_back();
            record.key = PairKey{std::min(a->instanceId(), b->instanceId()), std::max(a->instanceId(), b->instanceId())};
            record.order = order++;
            record.first = aFirst ? a : b;
            record.second = aFirst ? b : a;
            record.trigger = trigger;
            record.distance = static_cast<float>(point.getDistance());
            if (!trigger) {
                // Bullet's normal points from object1 towards object0.
                const Vector3 normal = FromBullet(point.m_normalWorldOnB);
                ContactPoint& contact = record.contact;
                contact.point = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
                contact.normal = aFirst ? normal : -normal;
                contact.separation = record.distance;
                contact.thisCollider = record.first;
                contact.otherCollider = record.second;
            }
        }
    }
    // In place: pairs in key order, each pair's points in the order they were reported.
    std::sort(m_points.begin(), m_points.end(), [](const Point& x, const Point& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    m_continued.assign(m_pairs.size(), 0);
    for (std::size_t begin = 0; begin < m_points.size();) {
        std::size_t end = begin + 1;
        float closest = m_points[begin].distance;
        while (end < m_points.size() && m_points[end].key == m_points[begin].key) {
            closest = std::min(closest, m_points[end].distance);
            ++end;
        }
        const Point& entry = m_points[begin];
        const auto previous = std::lower_bound(m_pairs.begin(), m_pairs.end(), entry.key,
                                               [](const Pair& pair, const PairKey& k) { return pair.key < k; });
        if (previous != m_pairs.end() && previous->key == entry.key && previous->trigger == entry.trigger) {
            m_continued[static_cast<std::size_t>(previous - m_pairs.begin())] = 1;
            m_nextPairs.push_back(*previous);
        } else if (closest <= kContactOffset) {
            Pair& pair = m_nextPairs.emplace_back();
            pair.key = entry.key;
            pair.first = entry.first;
            pair.second = entry.second;
            pair.trigger = entry.trigger;
            AddEnter(entry.key, begin, end);
        }
        begin = end;
    }

    // Exits first, so an object that left one trigger and entered another this step hears it in order.
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        if (!m_continued[i] && m_pairs[i].trigger) m_pending.push_back(ExitOf(m_pairs[i]));
    }
    m_pending.insert(m_pending.end(), m_enters.begin(), m_enters.end());
    m_pairs.swap(m_nextPairs);
}

void ContactEvents::AddEnter(const PairKey& key, std::size_t begin, std::size_t end) {
    auto velocityOf = [](const Collider& collider) {
        const Rigidbody* body = collider.m_body;
        if (!body) return Vector3(0.0f);
        // Dynamic: as it arrived, before the solver stopped it. Kinematic: what this step's move implied.
        return body->Dynamic() ? body->m_preStepVelocity : body->velocity();
    };
    const Point& entry = m_points[begin];
    Message& event = m_enters.emplace_back();
    event.kind = entry.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
    event.key = key;
    event.first = entry.first;
    event.second = entry.second;
    event.contactsBegin = static_cast<std::uint32_t>(m_contacts.size());
    if (!entry.trigger) {
        for (std::size_t i = begin; i < end; ++i) m_contacts.push_back(m_points[i].contact);
    }
    event.contactsCount = static_cast<std::uint32_t>(m_contacts.size()) - event.contactsBegin;
    event.relativeVelocity = velocityOf(*entry.second) - velocityOf(*entry.first);
}

void ContactEvents::Deliver() {
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        Message& event = m_pending[i];
        if (event.done) continue;
        event.done = true;
        if (event.kind == Kind::TriggerExit) {
            DeliverTriggerExit(event);
        } else {
            DeliverEnter(event);
        }
    }
    m_pending.clear();
}

// An enter only goes out while its pair lasts; while it does, both colliders are in the world. A handler
// that ends it has already sent the exit to whoever heard the enter.
void ContactEvents::DeliverEnter(const Message& event) {
    const PairKey key = event.key;
    auto paired = [this, &key] { return FindPair(key) != nullptr; };
    if (!paired()) return;
    Collider* first = event.first;
    Collider* second = event.second;
    if (event.kind == Kind::TriggerEnter) {
        FindPair(key)->firstEntered = true;
        Broadcast(first->gameObject(), [&](Component& c) {
            if (paired()) ComponentMessages::TriggerEnter(c, *second);
        });
        if (!paired()) return;
        FindPair(key)->secondEntered = true;
        Broadcast(second->gameObject(), [&](Component& c) {
            if (paired()) ComponentMessages::TriggerEnter(c, *first);
        });
        return;
    }

    const auto contactsBegin = m_contacts.begin() + event.contactsBegin;
    const auto contactsEnd = contactsBegin + event.contactsCount;
    const Collision forFirst =
        CollisionWith(*second, event.relativeVelocity, std::vector<ContactPoint>(contactsBegin, contactsEnd));
    Broadcast(first->gameObject(), [&](Component& c) {
        if (paired()) ComponentMessages::CollisionEnter(c, forFirst);
    });
    if (!paired()) return;
    std::vector<ContactPoint> mirrored(contactsBegin, contactsEnd);
    for (ContactPoint& contact : mirrored) {
        contact.normal = -contact.normal;
        std::swap(contact.thisCollider, contact.otherCollider);
    }
    const Collision forSecond = CollisionWith(*first, -event.relativeVelocity, std::move(mirrored));
    Broadcast(second->gameObject(), [&](Component& c) {
        if (paired()) ComponentMessages::CollisionEnter(c, forSecond);
    });
}

// Both colliders are still in the world, or one is on its way out (inside its OnDisable), when this
// starts; a handler may destroy either, so each is looked up again through a Ref before use.
void ContactEvents::DeliverTriggerExit(const Message& event) {
    const Ref<Collider> first(event.first);
    const Ref<Collider> second(event.second);
    if (event.firstEntered) {
        Broadcast(event.first->gameObject(), [&](Component& c) {
            if (Collider* other = second.Get()) ComponentMessages::TriggerExit(c, *other);
        });
    }
    if (event.secondEntered) {
        if (Collider* self = second.Get()) {
            Broadcast(self->gameObject(), [&](Component& c) {
                if (Collider* other = first.Get()) ComponentMessages::TriggerExit(c, *other);
            });
        }
    }
}

void ContactEvents::ColliderLeaving(const Collider& collider) {
    // Messages of this step still waiting for it: exits go out now, while it can still be named;
    // enters are dropped, the overlap they announce is over.
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        Message& event = m_pending[i];
        if (event.done || (event.first != &collider && event.second != &collider)) continue;
        event.done = true;
        if (event.kind == Kind::TriggerExit) DeliverTriggerExit(event);
    }
    // Its overlaps end here and now. The exits are taken out first: a handler may set other colliders
    // leaving, which comes back here.
    std::vector<Message> ended;
    for (const Pair& pair : m_pairs) {
        if ((pair.first == &collider || pair.second == &collider) && pair.trigger) ended.push_back(ExitOf(pair));
    }
    std::erase_if(m_pairs, [&](const Pair& pair) { return pair.first == &collider || pair.second == &collider; });
    for (const Message& exit : ended) DeliverTriggerExit(exit);
}

void ContactEvents::Forget(const Collider& collider) {
    for (Message& event : m_pending) {
        if (event.first == &collider || event.second == &collider) event.done = true;
    }
    std::erase_if(m_pairs, [&](const Pair& pair) { return pair.first == &collider || pair.second == &collider; });
}

}  // namespace Engine
