/*
 * Turns a centre, radius, height and axis into a world-space capsule, answers bounds, ray and
 * nearest-point questions about it, and builds the matching Bullet shape. The setters check their
 * value where a bad one is possible, store it and end in ShapeChanged, which rebuilds the collider
 * if it is in a world. WorldDimensions is the one place where scale meets size: CreateShape calls
 * it directly and the three queries reach it through Segment, so simulation and queries agree on
 * how big the capsule is.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/ShapeGeometry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    // Written as a negated comparison so that NaN, for which `>=` is false, is rejected too. The
    // throw comes before the assignment, so a refused value leaves the old radius and the
    // simulation as they were.
    if (!(radius >= 0.0f)) {
        throw std::invalid_argument("CapsuleCollider on '" + gameObject().path() + "': radius " +
                                    std::to_string(radius) + " is negative or NaN");
    }
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height >= 0.0f)) {
        throw std::invalid_argument("CapsuleCollider on '" + gameObject().path() + "': height " +
                                    std::to_string(height) + " is negative or NaN");
    }
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    const int axis = static_cast<int>(direction);
    // An enum class can carry any int through a cast. The value is later used as a vector index in
    // WorldDimensions and Segment, so it has to be 0, 1 or 2.
    if (axis < 0 || axis > 2) {
        throw std::invalid_argument("CapsuleCollider on '" + gameObject().path() + "': direction " +
                                    std::to_string(axis) + " is not X (0), Y (1) or Z (2)");
    }
    m_direction = direction;
    ShapeChanged();
}

// Radius 0.5, height 2, axis Y and scale (1, 3, 2) give across = max(2, 1) = 2, radius 1,
// halfHeight 2 * 3 * 0.5 = 3 and halfSegment 3 - 1 = 2.
CapsuleCollider::Dimensions CapsuleCollider::WorldDimensions(Vector3 scale) const {
    const int axis = static_cast<int>(m_direction);
    // A mirrored object has negative scale components; without the absolute value they would
    // produce negative lengths.
    const Vector3 s = glm::abs(scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = m_radius * across;
    const float halfHeight = m_height * s[axis] * 0.5f;
    // Clamped for capsules shorter than their own caps: height 0.6 with radius 0.5 would give 0.3
    // - 0.5 = -0.2, and becomes a segment of length zero.
    return Dimensions{radius, std::max(0.0f, halfHeight - radius)};
}

void CapsuleCollider::Segment(const Pose& pose, Vector3& a, Vector3& b, float& radius) const {
    const Dimensions d = WorldDimensions(pose.scale);
    Vector3 axis(0.0f);
    axis[static_cast<int>(m_direction)] = 1.0f;
    // The centre goes through the signed scale, so mirroring moves it to the other side, while the
    // dimensions ignore the sign.
    const Vector3 center = pose.TransformPoint(m_center);
    const Vector3 along = pose.rotation * axis * d.halfSegment;
    a = center - along;
    b = center + along;
    radius = d.radius;
}

Bounds CapsuleCollider::ShapeBounds(const Pose& pose) const {
    Vector3 a, b;
    float radius = 0.0f;
    Segment(pose, a, b, radius);
    Bounds out;
    // A capsule is its segment swept by a ball, so the box of the two cap centres grown by the
    // radius is exact for any rotation.
    out.SetMinMax(glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius));
    return out;
}

bool CapsuleCollider::ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 a, b;
    float radius = 0.0f;
    Segment(pose, a, b, radius);
    const auto found = ShapeGeometry::RayCapsule(ray.origin, ray.direction, a, b, radius);
    // RayCapsule is given no limit, so the range is applied here, before `hit` is touched.
    if (!found || found->distance > maxDistance) return false;
    hit.distance = found->distance;
    hit.point = ray.GetPoint(found->distance);
    hit.normal = found->normal;
    return true;
}

std::optional<Vector3> CapsuleCollider::ShapeClosestPoint(const Pose& pose, Vector3 position,
                                                          float /*searchRadius*/) const {
    Vector3 a, b;
    float radius = 0.0f;
    Segment(pose, a, b, radius);
    const Vector3 onAxis = ShapeGeometry::ClosestPointOnSegment(position, a, b);
    const Vector3 offset = position - onAxis;
    const float distance = glm::length(offset);
    // Also guards the division below: a position right on the axis has distance 0, which is within
    // any radius the setter accepts.
    if (distance <= radius) return position;
    return onAxis + offset * (radius / distance);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale, bool /*forDynamicBody*/) const {
    const Dimensions d = WorldDimensions(scale);
    // Segment yields two equal end points in this case, so the queries see the same ball.
    if (d.halfSegment <= 0.0f) return std::make_unique<btSphereShape>(d.radius);
    // Bullet measures a capsule's height between the cap centres, not from tip to tip.
    const float segment = d.halfSegment * 2.0f;
    switch (m_direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(d.radius, segment);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(d.radius, segment);
        case CapsuleDirection::Y: break;
    }
    return std::make_unique<btCapsuleShape>(d.radius, segment);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& b) {
    EnumType<CapsuleDirection>({{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // Properties are registered with their setters, so values written through reflection get the
    // same range checks and rebuild.
    b.Base<Collider>()
        .Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::CapsuleCollider)
