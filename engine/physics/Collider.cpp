/*
 * Ties a shape to the PhysicsWorld and answers queries against that shape alone. Enabling joins
 * the world if the service exists; while m_world is set, changes trigger a rebuild and disabling a
 * removal. Queries read the transform afresh and hand the pose to the subclass, so they need no
 * world.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Transform.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally OnDisable has taken us out already; this covers teardown paths that skip callbacks.
    if (m_world) m_world->ForgetCollider(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    m_isTrigger = isTrigger;
    if (m_world) m_world->RebuildCollider(*this);
}

void Collider::ShapeChanged() {
    if (m_world) m_world->RebuildCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = gameObject().world().services().Find<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_world) m_world->RemoveCollider(*this);
}

Collider::Pose Collider::WorldPose() const {
    const Transform& t = transform();
    return Pose{t.position(), glm::normalize(t.rotation()), t.lossyScale()};
}

Bounds Collider::bounds() const { return ShapeBounds(WorldPose()); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // The negated comparison also rejects a NaN distance, which `maxDistance < 0` would let
    // through.
    if (!(maxDistance >= 0.0f) || ray.direction == Vector3(0.0f)) return false;
    // The shape fills a local, so a miss leaves the caller's hit untouched.
    RaycastHit found;
    if (!ShapeRaycast(WorldPose(), ray, maxDistance, found) || found.distance > maxDistance) return false;
    found.collider = const_cast<Collider*>(this);
    found.rigidbody = m_body;
    found.transform = &transform();
    hit = found;
    return true;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    // With an infinite radius nothing is too far away, so an empty result means there is no
    // surface, and the query point comes back.
    return ShapeClosestPoint(WorldPose(), position, std::numeric_limits<float>::infinity()).value_or(position);
}

void Collider::Reflect(TypeBuilder<Collider>& b) {
    b.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Collider)
