/*
 * Implements a box shape for bounds, raycasts, closest-point queries and Bullet. The queries place
 * the centre in world space through the pose, then work in the box's own axes, where it is a plain
 * range of plus or minus the half extents. HalfExtents applies the scale for all of them, and both
 * setters call ShapeChanged after storing a value.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ShapeGeometry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
std::string Describe(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too. The
    // throw comes before the assignment, so the old size survives.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        throw std::invalid_argument("BoxCollider on '" + gameObject().path() + "': size " + Describe(size) +
                                    " has a negative or NaN component");
    }
    m_size = size;
    ShapeChanged();
}

// The absolute value keeps extents non-negative under a mirroring scale: size 2 with scale -3
// gives 3.
Vector3 BoxCollider::HalfExtents(Vector3 scale) const { return glm::abs(m_size * scale) * 0.5f; }

Bounds BoxCollider::ShapeBounds(const Pose& pose) const {
    const Vector3 half = HalfExtents(pose.scale);
    const glm::mat3 rotation = glm::mat3_cast(pose.rotation);
    // Each world axis gathers the box's half extents through the absolute rotation.
    Vector3 extents(0.0f);
    // With half extents of 1 and a 45 degree turn about z, x and y each gather 0.707 + 0.707 =
    // 1.414, while z stays 1.
    for (int column = 0; column < 3; ++column) extents += glm::abs(rotation[column]) * half[column];
    Bounds out;
    out.center = pose.TransformPoint(m_center);
    out.extents = extents;
    return out;
}

bool BoxCollider::ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 center = pose.TransformPoint(m_center);
    const Quaternion inverse = glm::conjugate(pose.rotation);
    // The direction is only rotated, which preserves its length, so the distance found in box
    // space also holds along the world ray.
    const auto found = ShapeGeometry::RayBox(inverse * (ray.origin - center), inverse * ray.direction,
                                             HalfExtents(pose.scale));
    if (!found || found->distance > maxDistance) return false;
    hit.distance = found->distance;
    hit.point = ray.GetPoint(found->distance);
    hit.normal = pose.rotation * found->normal;
    return true;
}

std::optional<Vector3> BoxCollider::ShapeClosestPoint(const Pose& pose, Vector3 position,
                                                      float /*searchRadius*/) const {
    const Vector3 center = pose.TransformPoint(m_center);
    const Vector3 half = HalfExtents(pose.scale);
    const Vector3 local = glm::conjugate(pose.rotation) * (position - center);
    // A position inside the box is unchanged by the clamp and comes back as itself, up to
    // rounding.
    return center + pose.rotation * glm::clamp(local, -half, half);
}

// The shape is centred on its own origin; m_center is supplied separately by ShapeOffset.
std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale, bool /*forDynamicBody*/) const {
    const Vector3 half = HalfExtents(scale);
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin is carved out of the box, so it must stay below the thinnest half extent.
    const float thinnest = std::min({half.x, half.y, half.z});
    // A half extent of 0.5 gives the cap of 0.04, while 0.05 gives 0.025.
    shape->setMargin(std::min(0.04f, thinnest * 0.5f));
    return shape;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>()
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::BoxCollider)
