/*
 * Does box arithmetic by turning the stored centre and half-size into corners with min() and
 * max(), working on those, and storing any new box through SetMinMax. The queries change nothing
 * and assume extents that are not negative.
 */
#include "engine/core/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    // Uses the extents just computed, so the order matters: corners 2 and 6 give extents 2, then
    // centre 4.
    center = min + extents;
}

// A default box is a point at the origin, not an empty box, so growing one keeps the origin
// inside. Start from the first point instead when that is not wanted.
void Bounds::Encapsulate(Vector3 point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& bounds) {
    SetMinMax(glm::min(min(), bounds.min()), glm::max(max(), bounds.max()));
}

// A negative amount shrinks the box; below minus the size, min passes max and Contains is false
// for every point.
void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }

void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return glm::clamp(point, min(), max()); }

// Gives 0 for a point inside, since the closest point is then the point itself. A point 2 units
// outside one face gives 4.
float Bounds::SqrDistance(Vector3 point) const {
    const Vector3 offset = point - ClosestPoint(point);
    return glm::dot(offset, offset);
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    // Slab test: the ray is inside the box for the overlap of the three per-axis [enter, exit] intervals.
    const Vector3 lo = min();
    const Vector3 hi = max();
    // Starting at 0 rather than minus infinity gives 0 for a ray that begins inside and rejects a
    // box behind it. The result counts multiples of the direction's length, so it is a distance
    // only for a unit direction.
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        if (direction == 0.0f) {
            // Parallel to this slab: either always inside it or never. Dividing would give 0 * inf = NaN.
            if (origin < lo[axis] || origin > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first. For a slab from 2 to 4, origin 0 and
        // direction -1 give -2 and -4, swapped to -4 and -2; exit then falls below enter and the
        // ray misses.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return std::nullopt;
        }
    }
    return enter;
}

}  // namespace Engine
