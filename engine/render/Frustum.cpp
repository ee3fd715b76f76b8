#include "engine/render/Frustum.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine {

Frustum::Frustum(const Matrix4x4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is a plane made of the
    // matrix's last row plus or minus one of the others (glm stores columns, so row i is m[c][i]).
    const auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        m_planes[static_cast<std::size_t>(2 * axis)] = w + row(axis);
        m_planes[static_cast<std::size_t>(2 * axis + 1)] = w - row(axis);
    }
}

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Vector4& plane : m_planes) {
        const Vector3 normal(plane);
        // The box corner farthest along the normal is inside or on the plane for any box that is not
        // entirely outside it.
        const float reach = glm::dot(glm::abs(normal), bounds.extents);
        if (glm::dot(normal, bounds.center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
