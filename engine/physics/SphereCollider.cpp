/*
 * Answers bounds, ray and closest-point queries for a sphere by moving its local centre through
 * the pose and scaling its radius with WorldRadius. Queries and the Bullet shape share that
 * radius, so they agree on the size under uneven scale. Both setters store the new value before
 * calling ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/ShapeGeometry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void SphereCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    // Zero is allowed; the negated test also rejects NaN.
    if (!(radius >= 0.0f)) {
        throw std::invalid_argument("SphereCollider on '" + gameObject().path() + "': radius " +
                                    std::to_string(radius) + " is negative or NaN");
    }
    m_radius = radius;
    ShapeChanged();
}

float SphereCollider::WorldRadius(Vector3 scale) const {
    // Absolute values keep the radius positive under mirrored scale: radius 0.5 with scale
    // (1,-3,2) gives 1.5.
    return m_radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

Bounds SphereCollider::ShapeBounds(const Pose& pose) const {
    Bounds out;
    out.center = pose.TransformPoint(m_center);
    out.extents = Vector3(WorldRadius(pose.scale));
    return out;
}

// Fills only distance, point and normal, and leaves hit untouched on a miss.
bool SphereCollider::ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const auto found =
        ShapeGeometry::RaySphere(ray.origin, ray.direction, pose.TransformPoint(m_center), WorldRadius(pose.scale));
    if (!found || found->distance > maxDistance) return false;
    hit.distance = found->distance;
    hit.point = ray.GetPoint(found->distance);
    hit.normal = found->normal;
    return true;
}

std::optional<Vector3> SphereCollider::ShapeClosestPoint(const Pose& pose, Vector3 position,
                                                         float /*searchRadius*/) const {
    const Vector3 center = pose.TransformPoint(m_center);
    const float radius = WorldRadius(pose.scale);
    const Vector3 offset = position - center;
    const float distance = glm::length(offset);
    // A point inside is its own closest point. This also covers a point at the centre, where the
    // division below would be by zero.
    if (distance <= radius) return position;
    // Pulls the point back to the surface: with radius 2 and distance 5, the offset is scaled by
    // 0.4.
    return center + offset * (radius / distance);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale, bool /*forDynamicBody*/) const {
    // Bullet's sphere is centred on its own origin, so m_center is supplied separately by
    // ShapeOffset.
    return std::make_unique<btSphereShape>(WorldRadius(scale));
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>()
        .Property("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::SphereCollider)
