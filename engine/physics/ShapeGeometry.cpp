/*
 * Solves ray and closest-point queries with stateless functions on plain vectors. The sphere and
 * capsule tests substitute the ray into the surface equation and take the smaller root, relying on
 * a unit direction to drop the squared-length term. The box tests intersect the ray with one pair
 * of parallel planes per axis and keep the overlap. The capsule test combines the sphere test, a
 * cylinder quadratic and the closest point on its segment. RayAabb differs from the shape tests in
 * accepting a ray that starts inside.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace Engine::ShapeGeometry {

// Solves t² + 2bt + c = 0 for the nearer root. From (0,0,-5) along +z at a unit sphere on the
// origin, c = 24 and b = -5, the discriminant is 1 and t = 4.
std::optional<RayHit> RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius) {
    const Vector3 oc = origin - center;
    const float c = glm::dot(oc, oc) - radius * radius;
    // A start exactly on the surface has c = 0 and goes on; if it points inward it hits at
    // distance 0.
    if (c < 0.0f) return std::nullopt;  // starts inside
    const float b = glm::dot(oc, direction);
    if (b > 0.0f) return std::nullopt;  // outside and pointing away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    // The clamp absorbs rounding that could make a start on the surface slightly negative.
    const float t = std::max(0.0f, -b - std::sqrt(discriminant));
    const Vector3 point = origin + direction * t;
    const Vector3 outward = point - center;
    const float length = glm::length(outward);
    // With a zero radius the hit point can equal the centre, so the normal falls back to facing
    // the ray.
    return RayHit{t, length > 0.0f ? outward / length : -direction};
}

// Keeps the latest entry and earliest exit over the three slabs, and remembers which axis gave the
// entry, since that is the face hit. With half extents of 1, a ray from (0,0,-5) along +z enters
// at 4 and leaves at 6, with normal (0,0,-1).
std::optional<RayHit> RayBox(Vector3 origin, Vector3 direction, Vector3 halfExtents) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float h = halfExtents[axis];
        // Dividing by a near-zero component would give infinities or NaN, so a parallel ray is
        // only tested for lying between the planes.
        if (std::abs(d) < 1e-12f) {
            if (o < -h || o > h) return std::nullopt;  // parallel to this slab and outside it
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        // The strict comparison lets the lower axis keep the normal when a ray enters exactly
        // through an edge or corner.
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = axis;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return std::nullopt;
    }
    // Inside (or a zero direction) gives no entry face; a box behind the ray is no hit either.
    if (nearAxis < 0 || tNear < 0.0f) return std::nullopt;
    Vector3 normal(0.0f);
    normal[nearAxis] = direction[nearAxis] > 0.0f ? -1.0f : 1.0f;
    return RayHit{tNear, normal};
}

std::optional<RayHit> RayCapsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius) {
    if (glm::length(origin - ClosestPointOnSegment(origin, a, b)) < radius) return std::nullopt;
    // The capsule is the union of its two end spheres and the cylinder between them; with the origin
    // outside all three, the first surface crossed is the earliest of their entries. The cylinder's
    // flat ends lie inside the spheres, so only its side needs testing.
    std::optional<float> best;
    // Keeps the smallest distance that is not behind the origin, whatever order the parts are
    // tested in.
    auto consider = [&](float t) {
        if (t >= 0.0f && (!best || t < *best)) best = t;
    };
    if (auto hit = RaySphere(origin, direction, a, radius)) consider(hit->distance);
    if (auto hit = RaySphere(origin, direction, b, radius)) consider(hit->distance);

    const Vector3 axis = b - a;
    const float axisLength2 = glm::dot(axis, axis);
    if (axisLength2 > 1e-12f) {
        const Vector3 oa = origin - a;
        const float axisDotDir = glm::dot(axis, direction);
        const float axisDotOa = glm::dot(axis, oa);
        // Quadratic for the distance to the infinite axis line, multiplied through by the squared
        // axis length to avoid dividing. For a = (0,0,0), b = (0,2,0), radius 1 and a ray from
        // (-5,1,0) along +x: qa = 4, qb = -20, qc = 96, so t = (20 - 4) / 4 = 4.
        const float qa = axisLength2 - axisDotDir * axisDotDir;
        const float qb = axisLength2 * glm::dot(oa, direction) - axisDotOa * axisDotDir;
        const float qc = axisLength2 * glm::dot(oa, oa) - axisDotOa * axisDotOa - radius * radius * axisLength2;
        const float discriminant = qb * qb - qa * qc;
        // A ray parallel to the axis has qa near 0 and can only enter through an end sphere.
        if (qa > 1e-12f && discriminant >= 0.0f) {
            const float t = (-qb - std::sqrt(discriminant)) / qa;
            const float along = axisDotOa + t * axisDotDir;
            // Here along is the position on the axis scaled by its squared length; outside this
            // range the hit is on the cylinder's extension beyond the segment.
            if (along >= 0.0f && along <= axisLength2) consider(t);
        }
    }
    if (!best) return std::nullopt;
    const Vector3 point = origin + direction * *best;
    // Measuring from the nearest segment point gives the right normal on both the side and the
    // rounded ends.
    const Vector3 outward = point - ClosestPointOnSegment(point, a, b);
    const float length = glm::length(outward);
    return RayHit{*best, length > 0.0f ? outward / length : -direction};
}

std::optional<Interval> RayAabb(Vector3 origin, Vector3 direction, Vector3 min, Vector3 max) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (std::abs(d) < 1e-12f) {
            if (o < min[axis] || o > max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (min[axis] - o) / d;
        float t1 = (max[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return std::nullopt;
    }
    // Only a box wholly behind the origin is rejected; from the centre of a box spanning -1 to 1,
    // a ray along +x yields -1 and 1.
    if (tFar < 0.0f) return std::nullopt;
    return Interval{tNear, tFar};
}

Vector3 ClosestPointOnSegment(Vector3 point, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 <= 0.0f) return a;
    // Clamping the projection pins points beyond an end to that end: with a = (0,0,0), b = (4,0,0)
    // and point (6,3,0), 24 / 16 = 1.5 becomes 1, giving b.
    const float t = std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

// Region by region: the vertex, edge or face of the triangle nearest the point.
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    // The point lies behind a along both edges, so that corner is nearest.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;

    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;

    // vc, vb and va are unnormalised weights of c, b and a. One that is not positive puts the
    // point on or beyond the opposite edge, and the sign tests beside it check that the projection
    // falls within that edge.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));

    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        // The two differences are projections onto bc measured from b and from c, so their ratio
        // is the fraction of the way from b.
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // The projection is inside the face. For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p =
    // (1,1,5), va = 128 and vb = vc = 64, so v = w = 0.25 and the result is (1,1,0).
    const float sum = va + vb + vc;
    if (sum == 0.0f) return a;  // degenerate triangle
    const float v = vb / sum;
    const float w = vc / sum;
    return a + ab * v + ac * w;
}

// Solves a 2x2 system by Cramer's rule for the weights of b and c; a takes the remainder, so they
// sum to 1. An offset along the normal drops out of the dot products. With a = (0,0,0), b =
// (4,0,0), c = (0,4,0), point (1,1,0) gives (0.5, 0.25, 0.25).
Vector3 Barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 v0 = b - a;
    const Vector3 v1 = c - a;
    const Vector3 v2 = p - a;
    const float d00 = glm::dot(v0, v0);
    const float d01 = glm::dot(v0, v1);
    const float d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0);
    const float d21 = glm::dot(v2, v1);
    const float denominator = d00 * d11 - d01 * d01;
    if (std::abs(denominator) < 1e-20f) return Vector3(1.0f, 0.0f, 0.0f);
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    return Vector3(1.0f - v - w, v, w);
}

}  // namespace Engine::ShapeGeometry
