/*
 * Keeps the lists of colliders and bodies that take part in one Bullet simulation and drives its
 * steps. Step copies changed transforms into Bullet, advances it, copies the poses of dynamic
 * bodies back and then delivers contact messages, in that order. A component's m_syncedMatrix
 * holds the last transform exchanged, which tells a move by code from the simulation's own. Its
 * m_world marks membership, so joining or leaving twice does nothing. Queries are passed on to
 * m_queries.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/Rigidbody.h"

#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

using BulletConvert::FromBullet;
using BulletConvert::PoseOf;
using BulletConvert::ToBullet;

std::string PathOf(const Component& component) { return component.gameObject().path(); }

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : m_bullet(std::make_unique<BulletWorld>()),
      m_builder(std::make_unique<BodyBuilder>(*m_bullet)),
      m_contacts(std::make_unique<ContactEvents>()),
      m_world(world) {
    if (world.services().Find<PhysicsWorld>()) {
        throw std::logic_error("PhysicsWorld: the world already has one; destroy it before creating another");
    }
    m_bullet->world.setGravity(ToBullet(m_gravity));
    m_registration = world.services().Register(*this);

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
        // AddBody throws for a second Rigidbody on one object. The error is logged, so the first
        // one stays and the remaining components still join.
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
    // Unregistering comes first so that no component can find this world through the services
    // while it is taken apart. Clearing m_world below keeps a Rigidbody's later OnDisable or
    // destructor from calling into a dead object.
    m_registration.Dispose();
    // Components outlive the world here; they keep their settings and simply drop out of simulation.
    for (Collider* collider : m_colliders) {
        m_builder->Release(*collider);
        collider->m_world = nullptr;
        collider->m_body = nullptr;
    }
    for (Rigidbody* body : m_bodies) {
        m_builder->Release(*body);
        body->m_world = nullptr;
    }
    m_colliders.clear();
    m_bodies.clear();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // ApplySettings reads gravity() back, so m_gravity must be set before the loop. The loop
    // follows Bullet's own setGravity because that overwrites the gravity of active bodies,
    // including those with useGravity off.
    m_gravity = gravity;
    m_bullet->world.setGravity(ToBullet(gravity));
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
    // At most one body matches, since AddBody refuses a second on the same object; with none the
    // collider stays static.
    for (Rigidbody* body : m_bodies) {
        if (&body->gameObject() == &collider.gameObject()) collider.m_body = body;
    }
    m_colliders.push_back(&collider);
    m_builder->Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.m_world != this) return;
    m_builder->Detach(collider);
    std::erase(m_colliders, &collider);
    collider.m_world = nullptr;
    // The collider has already left the list, so a message handler that runs a query no longer
    // finds it. Its m_body is still set during this call and is cleared only afterwards.
    m_contacts->ColliderLeaving(collider);
    collider.m_body = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider.m_world != this) return;
    m_builder->Rebuild(collider);
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
    if (collider.m_world != this) return;
    m_builder->Detach(collider);
    std::erase(m_colliders, &collider);
    m_contacts->Forget(collider);
    collider.m_world = nullptr;
    collider.m_body = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.m_world) return;
    // Checked before anything is changed, so a throw leaves the body outside and the world as it
    // was.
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
        // Detached while m_body is still null, thus as the static object it was. Solid colliders
        // become parts of the body through m_solids; triggers keep an object of their own and are
        // attached once the body exists.
        m_builder->Detach(*collider);
        collider->m_body = &body;
        if (!collider->isTrigger()) body.m_solids.push_back(collider);
    }
    m_builder->BuildBody(body);
    for (Collider* collider : own) {
        if (collider->isTrigger()) m_builder->Attach(*collider);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.m_world != this) return;
    // The velocities live in m_body, which is freed below, so they are saved first; velocity()
    // falls back to the saved values.
    body.CaptureState();
    m_builder->RemoveBodyFromSimulation(body);
    std::vector<Collider*> own;
    for (Collider* collider : m_colliders) {
        if (collider->m_body == &body) own.push_back(collider);
    }
    for (Collider* collider : own) {
        m_builder->DetachStandalone(*collider);
        collider->m_body = nullptr;
    }
    body.m_solids.clear();
    body.m_childColliders.clear();
    // Bullet's body points to its shape without owning it, so the body goes before the compound.
    body.m_body.reset();
    body.m_compound.reset();
    std::erase(m_bodies, &body);
    body.m_world = nullptr;
    // What is left of them is static scenery; overlaps that needed the body end at the next step.
    for (Collider* collider : own) m_builder->Attach(*collider);
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    if (body.m_world != this) return;
    m_builder->BuildBody(body);
}

void PhysicsWorld::ForgetBody(Rigidbody& body) { RemoveBody(body); }

// ---------------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Step(float seconds) {
    // Messages are delivered while the flag is set, so a handler that calls Step ends here instead
    // of advancing a simulation that is still inside its step.
    if (m_stepping) {
        throw std::logic_error("PhysicsWorld::Step called from inside a physics message; the world steps itself "
                               "once per fixed step");
    }
    if (!(seconds > 0.0f)) return;
    m_stepping = true;
    // Resets the flag on every way out, including an exception from a message handler; otherwise
    // all later steps would throw.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_stepping};

    SyncFromTransforms();
    // No sub-stepping: the Application's fixed step already is the step.
    m_bullet->world.stepSimulation(seconds, 0, seconds);
    WriteBackPoses();
    m_contacts->Collect(m_bullet->dispatcher);
    m_contacts->Deliver();
}

void PhysicsWorld::SyncFromTransforms() {
    std::vector<btVector3>& movedStatic = m_bullet->movedStatic;
    movedStatic.clear();
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        Collider& collider = *m_colliders[i];
        const Matrix4x4& matrix = collider.transform().localToWorldMatrix();
        if (matrix == collider.m_syncedMatrix) continue;
        collider.m_syncedMatrix = matrix;
        if (!collider.m_object) continue;  // a compound part moves with its body; an empty mesh has nothing
        btCollisionObject& object = *collider.m_object;
        if (!collider.m_body) {
            // Boxes are stored as min and max pairs, before and after the move, so a moved
            // collider gives four entries. The old box finds bodies that may have lost their
            // support, the new one those it moved into.
            movedStatic.push_back(object.getBroadphaseHandle()->m_aabbMin);
            movedStatic.push_back(object.getBroadphaseHandle()->m_aabbMax);
        }
        // The shape was built for one scale, so a new scale needs a rebuild, while a plain move
        // only needs a new pose and broadphase box.
        if (collider.transform().lossyScale() != collider.m_shapeScale) {
            RebuildCollider(collider);
        } else {
            object.setWorldTransform(PoseOf(collider.transform(), collider.ShapeOffset(collider.m_shapeScale)));
            m_bullet->world.updateSingleAabb(&object);
        }
        if (!collider.m_body && collider.m_object) {
            movedStatic.push_back(collider.m_object->getBroadphaseHandle()->m_aabbMin);
            movedStatic.push_back(collider.m_object->getBroadphaseHandle()->m_aabbMax);
        }
    }

    for (Rigidbody* body : m_bodies) {
        btRigidBody& rigid = *body->m_body;
        const Matrix4x4& matrix = body->transform().localToWorldMatrix();
        // WriteBackPoses stores the matrix it produces, so a difference here means that something
        // other than the simulation moved the object or one of its parents.
        if (matrix != body->m_syncedMatrix) {
            if (body->transform().lossyScale() != body->m_builtScale) {
                m_builder->BuildBody(*body);
            } else if (body->Dynamic()) {
                // Moved by code: a teleport, velocity kept.
                rigid.setCenterOfMassTransform(PoseOf(body->transform()));
                rigid.activate(true);
                m_bullet->world.updateSingleAabb(&rigid);
            } else {
                // Bullet derives a kinematic body's velocity from the move, so it pushes what it meets.
                rigid.setWorldTransform(PoseOf(body->transform()));
                m_bullet->world.updateSingleAabb(&rigid);
            }
            body->m_syncedMatrix = body->transform().localToWorldMatrix();
        }
        // Taken after any teleport and before the solver runs, so it holds the velocity from
        // before this step's collisions.
        body->m_preStepVelocity = body->velocity();
    }

    // Bullet does not wake a sleeping body when static scenery moves under or into it.
    if (movedStatic.empty()) return;
    for (Rigidbody* body : m_bodies) {
        // Awake bodies meet the change in the simulation itself and kinematic ones follow their
        // transform, so only sleeping dynamic bodies are tested.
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
        // Read back from the transform because the matrix also carries scale and parents. It must
        // match exactly, or the next step would take the simulation's own move for a teleport.
        body->m_syncedMatrix = body->transform().localToWorldMatrix();
    }
}

// ---------------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    // Collide and Ignore override the world's setting: with queriesHitTriggers false, UseGlobal
    // gives false and Collide still gives true.
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && m_queriesHitTriggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                           QueryTriggerInteraction triggers) const {
    return m_queries.Raycast(ray, maxDistance, mask, HitsTriggers(triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) const {
    return m_queries.RaycastAll(ray, maxDistance, mask, HitsTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) const {
    return m_queries.OverlapSphere(center, radius, mask, HitsTriggers(triggers));
}

}  // namespace Engine
