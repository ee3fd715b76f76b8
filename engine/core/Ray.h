#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

// A half-line. The constructor normalises direction so GetPoint(d) is d world units along the ray; a
// direction too short to normalise is kept as zero (every point is then the origin).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection) : origin(rayOrigin), direction(Normalised(rayDirection)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    bool operator==(const Ray&) const = default;

private:
    static Vector3 Normalised(Vector3 v) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return length > 1e-5f ? v / length : Vector3(0.0f);
    }
};

}  // namespace Engine
