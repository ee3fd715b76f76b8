#pragma once

#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace Engine {

// The clip volume of a view-projection matrix (OpenGL clip space, -1..1 depth) as six planes facing
// inwards, for skipping what a camera cannot see.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one of the planes. That is conservative: a box off
    // a corner of the volume may still pass, but nothing inside is ever rejected.
    bool Intersects(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> m_planes;  // xyz normal, w offset: inside where dot(n, p) + w >= 0
};

}  // namespace Engine
