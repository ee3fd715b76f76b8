#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Subscription.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class BodyBuilder;
class Collider;
class ContactEvents;
class Rigidbody;
struct BulletWorld;
class World;

// The simulation for one world. The runtime steps it once per fixed step (right after FixedUpdate) and
// it then delivers contact messages; it registers itself in the world's services, where colliders and
// bodies find it when they are enabled (those already enabled when it is created join at once).
//
// Each step:
//   1. static colliders and kinematic bodies take their transforms' poses; a dynamic body whose
//      transform was moved by code is teleported there;
//   2. the simulation advances by the fixed step;
//   3. dynamic bodies write their poses back to their transforms;
//   4. the contact pairs of the step become messages to every live component on both objects:
//      OnTriggerExit for overlaps that ended, then OnTriggerEnter for new overlaps (either collider a
//      trigger) and OnCollisionEnter for new contacts between solid colliders.
// A pair only produces messages when at least one side has a Rigidbody, and solid contacts only when
// at least one side is dynamic: two static colliders never report each other.
//
// Leaving: a collider that is disabled or destroyed leaves at once — queries stop seeing it (a
// collider queued with Destroy() already from the moment of the call) and every overlap it had ends
// there and then with OnTriggerExit. The other side always hears it; the leaving collider's own object
// only hears it if it is still active and not being destroyed (disabling just the collider component).
//
// Queries read the transforms as they are at the moment of the call, so a collider moved by code is
// hit where it now is. They are exact for the primitives and per triangle for meshes, and cost a
// bounds test per collider in the world.
//
// The jobs are split: BodyBuilder turns colliders and bodies into simulation objects, ContactEvents
// keeps the pairs and sends the messages, PhysicsQueries answers the queries; this class owns them,
// keeps the membership and runs the step.
class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // `world` must outlive the simulation.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Metres per second squared, for every body with useGravity.
    Vector3 gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal report trigger colliders (default true).
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hitTriggers) { m_queriesHitTriggers = hitTriggers; }

    // The nearest collider on a layer in `mask` the ray hits within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Every collider hit, one hit each (its nearest), nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       LayerMask mask = LayerMask::Everything(),
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Colliders touching or inside the sphere (for a mesh: whose surface comes within the radius), in the
    // order they joined the world.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask = LayerMask::Everything(),
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // One step of `seconds` and its messages. The runtime's fixed step calls this; tools may too, but not
    // from inside a physics message (that throws std::logic_error).
    void Step(float seconds);

    std::size_t colliderCount() const { return m_colliders.size(); }
    std::size_t bodyCount() const { return m_bodies.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    // Membership, called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void ForgetCollider(Collider& collider);  // from the destructor: no messages
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);
    void ForgetBody(Rigidbody& body);

    // Step phases; the contact messages are ContactEvents' job.
    void SyncFromTransforms();
    void WriteBackPoses();

    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    std::unique_ptr<BulletWorld> m_bullet;
    std::unique_ptr<BodyBuilder> m_builder;
    std::unique_ptr<ContactEvents> m_contacts;
    World& m_world;
    Subscription m_registration;  // in the world's services
    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    bool m_queriesHitTriggers = true;
    bool m_stepping = false;
    std::vector<Collider*> m_colliders;  // in the order they joined
    std::vector<Rigidbody*> m_bodies;
    PhysicsQueries m_queries{m_colliders};
};

}  // namespace Engine
