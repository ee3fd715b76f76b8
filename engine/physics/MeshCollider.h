#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace Engine {

// A triangle mesh in the object's local space. It keeps its vertices, triangles and UVs, so a ray hit
// reports the triangle and the texture coordinate under the hit point.
//
// Ray casts hit both faces of a triangle, with the normal turned towards the ray. A static or
// kinematic mesh collides as the exact triangles (a surface, not a solid: nothing is "inside" it); on
// a dynamic Rigidbody, which cannot simulate a concave shape, it collides as the convex hull of its
// vertices — queries still use the triangles.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // `triangles` lists vertex indices, three per triangle; `uvs` is empty or has one entry per vertex.
    // Throws std::invalid_argument (naming the bad count or index) and keeps the old mesh otherwise.
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles, std::vector<Vector2> uvs = {});

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& triangles() const { return m_triangles; }
    const std::vector<Vector2>& uv() const { return m_uvs; }
    std::size_t triangleCount() const { return m_triangles.size() / 3; }

protected:
    Bounds ShapeBounds(const Pose& pose) const override;
    bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    std::optional<Vector3> ShapeClosestPoint(const Pose& pose, Vector3 position, float searchRadius) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool forDynamicBody) const override;
    Vector3 ShapeOffset(Vector3 /*scale*/) const override { return Vector3(0.0f); }

private:
    Vector3 Vertex(std::size_t triangle, int corner) const { return m_vertices[m_triangles[triangle * 3 + corner]]; }

    std::vector<Vector3> m_vertices;
    std::vector<std::uint32_t> m_triangles;
    std::vector<Vector2> m_uvs;
    Vector3 m_localMin{0.0f};
    Vector3 m_localMax{0.0f};
    // The triangle tree over the arrays above (which it references, not copies).
    std::unique_ptr<btTriangleIndexVertexArray> m_meshInterface;
    std::unique_ptr<btBvhTriangleMeshShape> m_tree;
};

}  // namespace Engine
