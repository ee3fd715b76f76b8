#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace Engine {

// An axis-aligned box stored as centre and half-size. Containment and intersection tests include the
// faces, so boxes that only touch still intersect.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(Vector3 boxCenter, Vector3 boxSize) : center(boxCenter), extents(boxSize * 0.5f) {}

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Grows the box just enough to hold the point or box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& bounds);
    // Grows the size by amount along every axis (half of it on each side).
    void Expand(float amount);
    void Expand(Vector3 amount);

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The point itself when inside, otherwise the nearest point on the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    // Distance along the ray to where it enters the box: 0 when the ray starts inside, nothing when it
    // misses or the box lies behind it.
    std::optional<float> IntersectRay(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
