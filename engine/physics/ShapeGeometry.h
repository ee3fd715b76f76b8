#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Engine::ShapeGeometry {

// Exact ray and closest-point tests for the primitive shapes. Rays are origin + t * direction with a
// unit direction, t >= 0. A ray that starts inside a solid shape reports no hit: a query from inside
// a collider should not pick that collider.

struct RayHit {
    float distance = 0.0f;
    Vector3 normal{0.0f};
};

std::optional<RayHit> RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius);
// Box centred on the origin of its own frame; origin and direction are given in that frame.
std::optional<RayHit> RayBox(Vector3 origin, Vector3 direction, Vector3 halfExtents);
// Capsule around the segment a-b (a == b makes it a sphere).
std::optional<RayHit> RayCapsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius);

// Where the ray is inside the box [min, max], as distances along it; nothing when it misses. `near` is
// negative when the ray starts inside.
struct Interval {
    float near = 0.0f;
    float far = 0.0f;
};
std::optional<Interval> RayAabb(Vector3 origin, Vector3 direction, Vector3 min, Vector3 max);

Vector3 ClosestPointOnSegment(Vector3 point, Vector3 a, Vector3 b);
Vector3 ClosestPointOnTriangle(Vector3 point, Vector3 a, Vector3 b, Vector3 c);
// Weights (wa, wb, wc) of a point in the plane of triangle abc; a degenerate triangle gives (1, 0, 0).
Vector3 Barycentric(Vector3 point, Vector3 a, Vector3 b, Vector3 c);

}  // namespace Engine::ShapeGeometry
