#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <compare>
#include <map>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

PhysicsWorld* g_current = nullptr;  // main thread only

// What a btCollisionObject's user pointer is: a lone collider, or a Rigidbody whose compound holds the
// solid colliders of its object.
constexpr int kOwnerCollider = 1;
constexpr int kOwnerBody = 2;

// Broadphase groups. Static colliders never pair with one another, so static scenery costs nothing
// however much of it overlaps.
constexpr int kGroupStatic = 1 << 6;
constexpr int kGroupBody = 1 << 7;
constexpr int kGroupBodyTrigger = 1 << 8;  // a trigger collider riding on a Rigidbody's object
constexpr int kMaskStatic = kGroupBody | kGroupBodyTrigger;
constexpr int kMaskMoving = kGroupStatic | kGroupBody | kGroupBodyTrigger;

// A pair begins once its shapes come this close (metres) and then lasts as long as Bullet keeps a
// contact point for it, i.e. until they are its breaking threshold apart. The gap between the two keeps
// a resting or grazing pair from flickering in and out.
constexpr float kContactOffset = 0.01f;

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// An object's position and rotation; the scale lives in the shapes.
btTransform PoseOf(const Transform& transform) {
    btTransform pose;
    pose.setOrigin(ToBullet(transform.position()));
    pose.setRotation(ToBullet(glm::normalize(transform.rotation())));
    return pose;
}

GameObject* OwnerObject(const btCollisionObject* object) {
    void* user = object ? object->getUserPointer() : nullptr;
    if (!user) return nullptr;
    if (object->getUserIndex() == kOwnerBody) return &static_cast<Rigidbody*>(user)->gameObject();
    return &static_cast<Collider*>(user)->gameObject();
}

// Replaces the broadphase's own group test, so it does that test too. Then keeps apart what belongs
// together: a body and its own trigger colliders, and a body and the static colliders on its child
// objects — those ride along with it (they follow their transforms), and touching them would only
// push the body away from itself.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
            return false;
        }
        const GameObject* objectA = OwnerObject(static_cast<const btCollisionObject*>(a->m_clientObject));
        const GameObject* objectB = OwnerObject(static_cast<const btCollisionObject*>(b->m_clientObject));
        if (!objectA || !objectB || objectA == objectB) return false;
        if (a->m_collisionFilterGroup == kGroupStatic && objectA->IsChildOf(*objectB)) return false;
        if (b->m_collisionFilterGroup == kGroupStatic && objectB->IsChildOf(*objectA)) return false;
        return true;
    }
};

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

std::string PathOf(const Component& component) { return component.gameObject().path(); }

}  // namespace

struct PhysicsWorld::PairKey {
    std::uint64_t first = 0;  // the smaller instance id
    std::uint64_t second = 0;
    auto operator<=>(const PairKey&) const = default;
};

struct PhysicsWorld::PairState {
    Collider* first = nullptr;
    Collider* second = nullptr;
    bool trigger = false;
    // Which sides have been told OnTriggerEnter; only they are told OnTriggerExit.
    bool firstEntered = false;
    bool secondEntered = false;
};

enum class PhysicsEventKind { TriggerEnter, TriggerExit, CollisionEnter };

struct PhysicsWorld::PendingEvent {
    PhysicsEventKind kind = PhysicsEventKind::TriggerEnter;
    PairKey key;
    Collider* first = nullptr;
    Collider* second = nullptr;
    bool firstEntered = false;  // exits: who heard the enter
    bool secondEntered = false;
    std::vector<ContactPoint> contacts;  // as seen by `first`
    Vector3 relativeVelocity{0.0f};      // second's minus first's
    bool done = false;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::map<PairKey, PairState> pairs;
    // Messages of the step being delivered. It never grows while they go out, so entries stay put.
    std::vector<PendingEvent> pending;
};

namespace {

btTransform ColliderPose(const Collider& collider, Vector3 offset) {
    btTransform local;
    local.setIdentity();
    local.setOrigin(ToBullet(offset));
    return PoseOf(collider.transform()) * local;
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

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : m_impl(std::make_unique<Impl>()), m_world(world) {
    if (g_current) {
        throw std::logic_error("PhysicsWorld: one is already running; an Application takes one, destroy it first");
    }
    m_impl->world.setGravity(ToBullet(m_gravity));
    m_impl->world.getPairCache()->setOverlapFilterCallback(&m_impl->filter);
    g_current = this;
    m_worldAlive = world.services().lifetime();
    world.services().Add(*this);

    // Components enabled before the world existed join now, bodies first so colliders find them.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        for (GameObject* root : world.sceneAt(s).GetRootGameObjects()) {
            for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) bodies.push_back(body);
            for (Collider* collider : root->GetComponentsInChildren<Collider>()) colliders.push_back(collider);
        }
    }
    for (Rigidbody* body : bodies) {
        if (!ComponentMessages::IsLive(*body)) continue;
        try {
            AddBody(*body);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    for (Collider* collider : colliders) {
        if (ComponentMessages::IsLive(*collider)) AddCollider(*collider);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (!m_worldAlive.expired()) m_world.services().Remove(*this);
    // Components outlive the world here; they keep their settings and simply drop out of simulation.
    for (Collider* collider : m_colliders) {
        if (collider->m_object) m_impl->world.removeCollisionObject(collider->m_object.get());
        collider->m_object.reset();
        collider->m_world = nullptr;
        collider->m_body = nullptr;
    }
    for (Rigidbody* body : m_bodies) {
        body->CaptureState();
        if (body->m_body) m_impl->world.removeRigidBody(body->m_body.get());
        body->m_body.reset();
        body->m_compound.reset();
        body->m_solids.clear();
        body->m_childColliders.clear();
        body->m_world = nullptr;
    }
    m_colliders.clear();
    m_bodies.clear();
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_gravity = gravity;
    m_impl->world.setGravity(ToBullet(gravity));
    for (Rigidbody* body : m_bodies) {
        body->ApplySettings();
        if (body->m_body && body->Dynamic()) body->m_body->activate(true);
    }
}

// ---------------------------------------------------------------------------------------------------
// Membership

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.m_world) return;
    collider.m_world = this;
    collider.m_body = nullptr;
    for (Rigidbody* body : m_bodies) {
        if (&body->gameObject() == &collider.gameObject()) collider.m_body = body;
    }
    m_colliders.push_back(&collider);
    Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.m_world != this) return;
    Detach(collider);
    std::erase(m_colliders, &collider);
    collider.m_world = nullptr;

    // Messages of this step still waiting for it: exits go out now, while it can still be named;
    // enters are dropped, the overlap they announce is over.
    for (std::size_t i = 0; i < m_impl->pending.size(); ++i) {
        PendingEvent& event = m_impl->pending[i];
        if (event.done || (event.first != &collider && event.second != &collider)) continue;
        event.done = true;
        if (event.kind == PhysicsEventKind::TriggerExit) DeliverTriggerExit(event);
    }
    // Its overlaps end here and now.
    std::vector<PendingEvent> ended;
    for (auto it = m_impl->pairs.begin(); it != m_impl->pairs.end();) {
        const PairState& state = it->second;
        if (state.first != &collider && state.second != &collider) {
            ++it;
            continue;
        }
        if (state.trigger) {
            PendingEvent exit;
            exit.kind = PhysicsEventKind::TriggerExit;
            exit.key = it->first;
            exit.first = state.first;
            exit.second = state.second;
            exit.firstEntered = state.firstEntered;
            exit.secondEntered = state.secondEntered;
            ended.push_back(std::move(exit));
        }
        it = m_impl->pairs.erase(it);
    }
    for (const PendingEvent& exit : ended) DeliverTriggerExit(exit);
    collider.m_body = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider.m_world != this) return;
    Detach(collider);
    collider.m_shape.reset();
    Attach(collider);
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
    if (collider.m_world != this) return;
    Detach(collider);
    std::erase(m_colliders, &collider);
    for (PendingEvent& event : m_impl->pending) {
        if (event.first == &collider || event.second == &collider) event.done = true;
    }
    std::erase_if(m_impl->pairs, [&](const auto& entry) {
        return entry.second.first == &collider || entry.second.second == &collider;
    });
    collider.m_world = nullptr;
    collider.m_body = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.m_world) return;
    for (Rigidbody* other : m_bodies) {
        if (&other->gameObject() == &body.gameObject()) {
            throw std::logic_error("Rigidbody on '" + PathOf(body) +
                                   "': the object already has a Rigidbody in the physics world; remove one");
        }
    }
    body.m_world = this;
    m_bodies.push_back(&body);

    // The object's colliders stop being static and join the body.
    std::vector<Collider*> own;
    for (Collider* collider : m_colliders) {
        if (&collider->gameObject() == &body.gameObject()) own.push_back(collider);
    }
    for (Collider* collider : own) {
        Detach(*collider);
        collider->m_body = &body;
        if (!collider->isTrigger()) body.m_solids.push_back(collider);
    }
    BuildBody(body);
    for (Collider* collider : own) {
        if (collider->isTrigger()) Attach(*collider);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.m_world != this) return;
    body.CaptureState();
    RemoveBodyFromSimulation(body);
    std::vector<Collider*> own;
    for (Collider* collider : m_colliders) {
        if (collider->m_body == &body) own.push_back(collider);
    }
    for (Collider* collider : own) {
        DetachStandalone(*collider);
        collider->m_body = nullptr;
    }
    body.m_solids.clear();
    body.m_childColliders.clear();
    body.m_body.reset();
    body.m_compound.reset();
    std::erase(m_bodies, &body);
    body.m_world = nullptr;
    // What is left of them is static scenery; overlaps that needed the body end at the next step.
    for (Collider* collider : own) Attach(*collider);
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    if (body.m_world != this) return;
    BuildBody(body);
}

void PhysicsWorld::ForgetBody(Rigidbody& body) { RemoveBody(body); }

// ---------------------------------------------------------------------------------------------------
// Simulation objects

void PhysicsWorld::EnsureShape(Collider& collider, bool forDynamicBody) {
    const Vector3 scale = collider.transform().lossyScale();
    if (collider.m_shape && collider.m_shapeScale == scale && collider.m_shapeForDynamicBody == forDynamicBody) return;
    // Only called while nothing in the simulation refers to the old shape.
    collider.m_shape = collider.CreateShape(scale, forDynamicBody);
    collider.m_shapeScale = scale;
    collider.m_shapeForDynamicBody = forDynamicBody;
}

void PhysicsWorld::Attach(Collider& collider) {
    collider.m_syncedMatrix = collider.transform().localToWorldMatrix();
    Rigidbody* body = collider.m_body;
    if (body && !collider.isTrigger()) {
        if (std::find(body->m_solids.begin(), body->m_solids.end(), &collider) == body->m_solids.end()) {
            body->m_solids.push_back(&collider);
        }
        BuildBody(*body);
        return;
    }
    EnsureShape(collider, false);
    if (!collider.m_shape) return;  // nothing to simulate yet (an empty mesh); queries still see it

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.m_shape.get());
    object->setUserPointer(&collider);
    object->setUserIndex(kOwnerCollider);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    if (body) object->forceActivationState(DISABLE_DEACTIVATION);
    object->setWorldTransform(ColliderPose(collider, collider.ShapeOffset(collider.m_shapeScale)));
    m_impl->world.addCollisionObject(object.get(), body ? kGroupBodyTrigger : kGroupStatic,
                                     body ? kMaskMoving : kMaskStatic);
    collider.m_object = std::move(object);
}

void PhysicsWorld::Detach(Collider& collider) {
    if (collider.m_object) {
        DetachStandalone(collider);
        return;
    }
    Rigidbody* body = collider.m_body;
    if (!body) return;
    const auto it = std::find(body->m_solids.begin(), body->m_solids.end(), &collider);
    if (it == body->m_solids.end()) return;
    body->m_solids.erase(it);
    if (body->m_body) BuildBody(*body);
}

void PhysicsWorld::DetachStandalone(Collider& collider) {
    if (!collider.m_object) return;
    m_impl->world.removeCollisionObject(collider.m_object.get());
    collider.m_object.reset();
}

void PhysicsWorld::RemoveBodyFromSimulation(Rigidbody& body) {
    if (body.m_body && body.m_body->isInWorld()) m_impl->world.removeRigidBody(body.m_body.get());
}

// (Re)builds the body's compound from its solid colliders and puts it (back) into the simulation at its
// transform's pose, keeping its velocities.
void PhysicsWorld::BuildBody(Rigidbody& body) {
    const bool dynamic = body.Dynamic();
    if (body.m_body) {
        body.CaptureState();
        RemoveBodyFromSimulation(body);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(body.m_mass, nullptr, nullptr);
        body.m_body = std::make_unique<btRigidBody>(info);
        body.m_body->setUserPointer(&body);
        body.m_body->setUserIndex(kOwnerBody);
    }

    const Vector3 scale = body.transform().lossyScale();
    auto compound = std::make_unique<btCompoundShape>();
    body.m_childColliders.clear();
    for (Collider* collider : body.m_solids) {
        EnsureShape(*collider, dynamic);
        if (!collider->m_shape) continue;
        btTransform local;
        local.setIdentity();
        local.setOrigin(ToBullet(collider->ShapeOffset(scale)));
        compound->addChildShape(local, collider->m_shape.get());
        body.m_childColliders.push_back(collider);
    }
    btRigidBody& rigid = *body.m_body;
    rigid.setCollisionShape(compound.get());
    body.m_compound = std::move(compound);
    body.m_builtScale = scale;

    const int motionFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    const int flags = rigid.getCollisionFlags() & ~motionFlags;
    if (dynamic) {
        // Mass spread over the parts by the volume of their bounds; each part adds its own inertia and
        // its offset's (parallel axes).
        btVector3 inertia(0, 0, 0);
        const std::size_t parts = static_cast<std::size_t>(body.m_compound->getNumChildShapes());
        std::vector<btScalar> volumes(parts, 0);
        btScalar totalVolume = 0;
        btTransform identity;
        identity.setIdentity();
        for (std::size_t i = 0; i < parts; ++i) {
            btVector3 min, max;
            body.m_compound->getChildShape(static_cast<int>(i))->getAabb(identity, min, max);
            const btVector3 size = max - min;
            volumes[i] = size.x() * size.y() * size.z();
            totalVolume += volumes[i];
        }
        for (std::size_t i = 0; i < parts; ++i) {
            const btScalar share = totalVolume > 0 ? volumes[i] / totalVolume : btScalar(1) / btScalar(parts);
            const btScalar partMass = body.m_mass * share;
            btVector3 partInertia(0, 0, 0);
            body.m_compound->getChildShape(static_cast<int>(i))->calculateLocalInertia(partMass, partInertia);
            const btVector3 d = body.m_compound->getChildTransform(static_cast<int>(i)).getOrigin();
            inertia += partInertia + partMass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                                         d.x() * d.x() + d.y() * d.y());
        }
        rigid.setMassProps(body.m_mass, inertia);
        rigid.setCollisionFlags(flags);
        rigid.forceActivationState(ACTIVE_TAG);
    } else {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; a kinematic one must not be, or Bullet stops
        // reading its moves.
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.updateInertiaTensor();
    rigid.setCenterOfMassTransform(PoseOf(body.transform()));
    rigid.setLinearVelocity(ToBullet(dynamic ? body.m_velocity : Vector3(0.0f)));
    rigid.setAngularVelocity(ToBullet(dynamic ? body.m_angularVelocity : Vector3(0.0f)));
    rigid.clearForces();
    body.ApplySettings();
    m_impl->world.addRigidBody(&rigid, kGroupBody, kMaskMoving);
    body.m_syncedMatrix = body.transform().localToWorldMatrix();
}

// ---------------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Step(float seconds) {
    if (m_stepping) {
        throw std::logic_error("PhysicsWorld::Step called from inside a physics message; the world steps itself "
                               "once per fixed step");
    }
    if (!(seconds > 0.0f)) return;
    m_stepping = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_stepping};

    SyncFromTransforms();
    // No sub-stepping: the Application's fixed step already is the step.
    m_impl->world.stepSimulation(seconds, 0, seconds);
    WriteBackPoses();
    UpdatePairs();
    DeliverPending();
}

void PhysicsWorld::SyncFromTransforms() {
    std::vector<btVector3> movedStatic;  // min/max pairs: where moved static colliders were and now are
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        Collider& collider = *m_colliders[i];
        const Matrix4x4& matrix = collider.transform().localToWorldMatrix();
        if (matrix == collider.m_syncedMatrix) continue;
        collider.m_syncedMatrix = matrix;
        if (!collider.m_object) continue;  // a compound part moves with its body; an empty mesh has nothing
        btCollisionObject& object = *collider.m_object;
        if (!collider.m_body) {
            movedStatic.push_back(object.getBroadphaseHandle()->m_aabbMin);
            movedStatic.push_back(object.getBroadphaseHandle()->m_aabbMax);
        }
        if (collider.transform().lossyScale() != collider.m_shapeScale) {
            RebuildCollider(collider);
        } else {
            object.setWorldTransform(ColliderPose(collider, collider.ShapeOffset(collider.m_shapeScale)));
            m_impl->world.updateSingleAabb(&object);
        }
        if (!collider.m_body && collider.m_object) {
            movedStatic.push_back(collider.m_object->getBroadphaseHandle()->m_aabbMin);
            movedStatic.push_back(collider.m_object->getBroadphaseHandle()->m_aabbMax);
        }
    }

    for (Rigidbody* body : m_bodies) {
        btRigidBody& rigid = *body->m_body;
        const Matrix4x4& matrix = body->transform().localToWorldMatrix();
        if (matrix != body->m_syncedMatrix) {
            if (body->transform().lossyScale() != body->m_builtScale) {
                BuildBody(*body);
            } else if (body->Dynamic()) {
                // Moved by code: a teleport, velocity kept.
                rigid.setCenterOfMassTransform(PoseOf(body->transform()));
                rigid.activate(true);
                m_impl->world.updateSingleAabb(&rigid);
            } else {
                // Bullet derives a kinematic body's velocity from the move, so it pushes what it meets.
                rigid.setWorldTransform(PoseOf(body->transform()));
                m_impl->world.updateSingleAabb(&rigid);
            }
            body->m_syncedMatrix = body->transform().localToWorldMatrix();
        }
        body->m_preStepVelocity = body->velocity();
    }

    // Bullet does not wake a sleeping body when static scenery moves under or into it.
    if (movedStatic.empty()) return;
    for (Rigidbody* body : m_bodies) {
        if (!body->Dynamic() || body->m_body->isActive()) continue;
        btVector3 min, max;
        body->m_body->getAabb(min, max);
        for (std::size_t i = 0; i < movedStatic.size(); i += 2) {
            if (TestAabbAgainstAabb2(min, max, movedStatic[i], movedStatic[i + 1])) {
                body->m_body->activate(true);
                break;
            }
        }
    }
}

void PhysicsWorld::WriteBackPoses() {
    for (Rigidbody* body : m_bodies) {
        if (!body->Dynamic() || !body->m_body->isActive()) continue;
        const btTransform& pose = body->m_body->getWorldTransform();
        body->transform().SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        body->m_syncedMatrix = body->transform().localToWorldMatrix();
    }
}

void PhysicsWorld::UpdatePairs() {
    struct Seen {
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool trigger = false;
        float closest = std::numeric_limits<float>::infinity();
        std::vector<ContactPoint> contacts;
    };
    auto children = [](const Rigidbody& body) -> const std::vector<Collider*>& { return body.m_childColliders; };
    auto velocityOf = [](const Collider& collider) {
        const Rigidbody* body = collider.m_body;
        if (!body) return Vector3(0.0f);
        // Dynamic: as it arrived, before the solver stopped it. Kinematic: what this step's move implied.
        return body->Dynamic() ? body->m_preStepVelocity : body->velocity();
    };
    auto dynamicSide = [](const Collider& collider) { return collider.m_body && collider.m_body->Dynamic(); };

    std::map<PairKey, Seen> seen;
    btDispatcher& dispatcher = m_impl->dispatcher;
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
            const PairKey key{std::min(a->instanceId(), b->instanceId()), std::max(a->instanceId(), b->instanceId())};
            Seen& entry = seen[key];
            entry.first = aFirst ? a : b;
            entry.second = aFirst ? b : a;
            entry.trigger = trigger;
            entry.closest = std::min(entry.closest, static_cast<float>(point.getDistance()));
            if (!trigger) {
                // Bullet's normal points from object1 towards object0.
                const Vector3 normal = FromBullet(point.m_normalWorldOnB);
                ContactPoint contact;
                contact.point =
                    (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
                contact.normal = aFirst ? normal : -normal;
                contact.separation = static_cast<float>(point.getDistance());
                contact.thisCollider = entry.first;
                contact.otherCollider = entry.second;
                entry.contacts.push_back(contact);
            }
        }
    }

    std::map<PairKey, PairState> next;
    std::vector<PendingEvent> enters;
    for (auto& [key, entry] : seen) {
        const auto previous = m_impl->pairs.find(key);
        const bool continuing = previous != m_impl->pairs.end() && previous->second.trigger == entry.trigger;
        if (continuing) {
            next.emplace(key, previous->second);
            continue;
        }
        if (entry.closest > kContactOffset) continue;
        PairState state;
        state.first = entry.first;
        state.second = entry.second;
        state.trigger = entry.trigger;
        next.emplace(key, state);

        PendingEvent event;
        event.kind = entry.trigger ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::CollisionEnter;
        event.key = key;
        event.first = entry.first;
        event.second = entry.second;
        event.contacts = std::move(entry.contacts);
        event.relativeVelocity = velocityOf(*entry.second) - velocityOf(*entry.first);
        enters.push_back(std::move(event));
    }

    // Exits first, so an object that left one trigger and entered another this step hears it in order.
    std::vector<PendingEvent> events;
    for (const auto& [key, state] : m_impl->pairs) {
        const auto now = next.find(key);
        if (now != next.end() && now->second.trigger == state.trigger) continue;
        if (!state.trigger) continue;
        PendingEvent exit;
        exit.kind = PhysicsEventKind::TriggerExit;
        exit.key = key;
        exit.first = state.first;
        exit.second = state.second;
        exit.firstEntered = state.firstEntered;
        exit.secondEntered = state.secondEntered;
        events.push_back(std::move(exit));
    }
    for (PendingEvent& event : enters) events.push_back(std::move(event));
    m_impl->pairs = std::move(next);
    m_impl->pending = std::move(events);
}

void PhysicsWorld::DeliverPending() {
    std::vector<PendingEvent>& pending = m_impl->pending;
    auto paired = [this](const PairKey& key) { return m_impl->pairs.contains(key); };

    for (std::size_t i = 0; i < pending.size(); ++i) {
        PendingEvent& event = pending[i];
        if (event.done) continue;
        event.done = true;
        if (event.kind == PhysicsEventKind::TriggerExit) {
            DeliverTriggerExit(event);
            continue;
        }
        // An enter only goes out while its pair lasts; while it does, both colliders are in the world.
        // A handler that ends it has already sent the exit to whoever heard the enter.
        const PairKey key = event.key;
        if (!paired(key)) continue;
        Collider* first = event.first;
        Collider* second = event.second;
        if (event.kind == PhysicsEventKind::TriggerEnter) {
            m_impl->pairs.at(key).firstEntered = true;
            Broadcast(first->gameObject(), [&](Component& c) {
                if (paired(key)) ComponentMessages::TriggerEnter(c, *second);
            });
            if (!paired(key)) continue;
            m_impl->pairs.at(key).secondEntered = true;
            Broadcast(second->gameObject(), [&](Component& c) {
                if (paired(key)) ComponentMessages::TriggerEnter(c, *first);
            });
            continue;
        }

        auto collisionWith = [](Collider& other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts) {
            Collision collision;
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            collision.transform = &other.transform();
            collision.gameObject = &other.gameObject();
            collision.relativeVelocity = relativeVelocity;
            collision.contacts = std::move(contacts);
            return collision;
        };
        const Collision forFirst = collisionWith(*second, event.relativeVelocity, event.contacts);
        Broadcast(first->gameObject(), [&](Component& c) {
            if (paired(key)) ComponentMessages::CollisionEnter(c, forFirst);
        });
        if (!paired(key)) continue;
        std::vector<ContactPoint> mirrored = event.contacts;
        for (ContactPoint& contact : mirrored) {
            contact.normal = -contact.normal;
            std::swap(contact.thisCollider, contact.otherCollider);
        }
        const Collision forSecond = collisionWith(*first, -event.relativeVelocity, std::move(mirrored));
        Broadcast(second->gameObject(), [&](Component& c) {
            if (paired(key)) ComponentMessages::CollisionEnter(c, forSecond);
        });
    }
    pending.clear();
}

// Both colliders are still in the world, or one is on its way out (inside its OnDisable), when this
// starts; a handler may destroy either, so each is looked up again through a Ref before use.
void PhysicsWorld::DeliverTriggerExit(const PendingEvent& event) {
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

// ---------------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::Accepts(const Collider& collider, LayerMask mask, QueryTriggerInteraction triggers) const {
    if (!Participates(collider) || !mask.Contains(collider.gameObject().layer())) return false;
    if (!collider.isTrigger()) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && m_queriesHitTriggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                           QueryTriggerInteraction triggers) const {
    if (!(maxDistance >= 0.0f) || ray.direction == Vector3(0.0f)) return false;
    bool found = false;
    float reach = maxDistance;
    for (const Collider* collider : m_colliders) {
        if (!Accepts(*collider, mask, triggers)) continue;
        const Bounds box = collider->bounds();
        const auto span = ShapeGeometry::RayAabb(ray.origin, ray.direction, box.min(), box.max());
        if (!span || span->near > reach) continue;
        RaycastHit candidate;
        if (!collider->Raycast(ray, reach, candidate)) continue;
        if (found && candidate.distance >= hit.distance) continue;
        hit = candidate;
        found = true;
        reach = candidate.distance;
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    if (!(maxDistance >= 0.0f) || ray.direction == Vector3(0.0f)) return hits;
    for (const Collider* collider : m_colliders) {
        if (!Accepts(*collider, mask, triggers)) continue;
        const Bounds box = collider->bounds();
        const auto span = ShapeGeometry::RayAabb(ray.origin, ray.direction, box.min(), box.max());
        if (!span || span->near > maxDistance) continue;
        RaycastHit candidate;
        if (collider->Raycast(ray, maxDistance, candidate)) hits.push_back(candidate);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) const {
    std::vector<Collider*> found;
    if (!(radius >= 0.0f)) return found;
    const float radius2 = radius * radius;
    for (Collider* collider : m_colliders) {
        if (!Accepts(*collider, mask, triggers)) continue;
        if (collider->bounds().SqrDistance(center) > radius2) continue;
        const auto nearest = collider->ShapeClosestPoint(collider->WorldPose(), center, radius);
        if (!nearest) continue;
        const Vector3 offset = *nearest - center;
        if (glm::dot(offset, offset) <= radius2) found.push_back(collider);
    }
    return found;
}

}  // namespace Engine
