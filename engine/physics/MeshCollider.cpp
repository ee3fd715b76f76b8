/*
 * Holds a triangle mesh in local space and answers physics queries against its exact triangles.
 * SetMesh validates the arrays, stores them and builds a Bullet triangle tree that points into
 * them, so arrays and tree are replaced together. Ray casts and limited nearest-point searches are
 * mapped into local space to use that tree, then measured in world space. CreateShape wraps the
 * same tree for static and kinematic use, or builds a convex hull for a dynamic body. An empty
 * mesh has no tree, and the methods treat that as having no surface.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// Nearest triangle the ray segment crosses, either face.
struct ClosestTriangle : btTriangleRaycastCallback {
    // No flags are passed on, which leaves Bullet's back-face filtering off.
    ClosestTriangle(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}

    btScalar reportHit(const btVector3& /*normal*/, btScalar fraction, int /*partId*/, int triangle) override {
        // Only nearer hits are reported: m_hitFraction is lowered to what we return.
        triangleIndex = triangle;
        return fraction;
    }

    // Stays -1 when nothing was hit, which is how ShapeRaycast recognises a miss.
    int triangleIndex = -1;
};

// Scale components this small flatten the mesh; it cannot be mapped back into local space.
bool Invertible(Vector3 scale) {
    // Tested by magnitude, so mirrored objects with negative scale still qualify. ToLocal divides
    // by these components.
    return std::abs(scale.x) > 1e-12f && std::abs(scale.y) > 1e-12f && std::abs(scale.z) > 1e-12f;
}

// Undoes Pose::TransformPoint in reverse order: translation, rotation, then scale. With position
// (1, 0, 0), no rotation and scale 2, world (5, 0, 0) becomes (4, 0, 0) / 2 = (2, 0, 0). The
// conjugate stands in for the inverse, so the rotation must be of unit length.
Vector3 ToLocal(const Collider::Pose& pose, Vector3 world) {
    return (glm::conjugate(pose.rotation) * (world - pose.position)) / pose.scale;
}

}  // namespace

// Defined here, where the Bullet types are complete; the header merely forward-declares them and
// could not delete through the unique_ptrs.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles,
                           std::vector<Vector2> uvs) {
    const std::string where = "MeshCollider on '" + gameObject().path() + "': ";
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument(where + std::to_string(triangles.size()) +
                                    " triangle indices is not a whole number of triangles");
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        // Vertex, the bounds loop below and Bullet's tree use these indices without another check.
        // With 4 vertices, 0 to 3 are valid.
        if (triangles[i] >= vertices.size()) {
            throw std::invalid_argument(where + "triangle index " + std::to_string(i) + " names vertex " +
                                        std::to_string(triangles[i]) + " of " + std::to_string(vertices.size()));
        }
    }
    // Bullet keeps both counts as int, so larger ones would not survive the casts below.
    if (triangles.size() / 3 > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::invalid_argument(where + "mesh too large (" + std::to_string(vertices.size()) + " vertices)");
    }
    // UVs are looked up by vertex index, so a partial list would be read past its end.
    if (!uvs.empty() && uvs.size() != vertices.size()) {
        throw std::invalid_argument(where + std::to_string(uvs.size()) + " UVs for " +
                                    std::to_string(vertices.size()) + " vertices");
    }

    // The simulation may still hold a shape built over the old tree and arrays; they stay alive until
    // ShapeChanged has swapped it out.
    auto oldVertices = std::move(m_vertices);
    auto oldTriangles = std::move(m_triangles);
    auto oldInterface = std::move(m_meshInterface);
    // Declared last of the four so that it is destroyed first: the tree refers to the interface,
    // which refers to the two arrays.
    auto oldTree = std::move(m_tree);

    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    m_uvs = std::move(uvs);
    m_localMin = m_localMax = Vector3(0.0f);
    if (!m_triangles.empty()) {
        // Starts as an inverted box that the first vertex collapses onto itself. Going through the
        // indices keeps vertices that no triangle uses from enlarging the box.
        m_localMin = Vector3(std::numeric_limits<float>::infinity());
        m_localMax = -m_localMin;
        for (std::uint32_t index : m_triangles) {
            m_localMin = glm::min(m_localMin, m_vertices[index]);
            m_localMax = glm::max(m_localMax, m_vertices[index]);
        }
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(m_triangles.size() / 3);
        // Bullet stores these pointers rather than a copy, so m_triangles and m_vertices must not
        // be resized or reassigned while m_tree exists.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_triangles.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(m_vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        m_meshInterface = std::make_unique<btTriangleIndexVertexArray>();
        m_meshInterface->addIndexedMesh(part, PHY_INTEGER);
        // Built from unscaled local vertices, so a change of scale needs a new wrapper from
        // CreateShape and not a new tree. The flag turns on Bullet's compressed node boxes.
        m_tree = std::make_unique<btBvhTriangleMeshShape>(m_meshInterface.get(), true);
    }
    ShapeChanged();
}

Bounds MeshCollider::ShapeBounds(const Pose& pose) const {
    Bounds out;
    out.center = pose.position;
    if (m_triangles.empty()) return out;
    Vector3 min(std::numeric_limits<float>::infinity());
    Vector3 max(-std::numeric_limits<float>::infinity());
    // The three bits of `corner` choose min or max per axis: 5 is binary 101 and takes max x, min
    // y, max z. The result encloses the mesh, though for a rotated object it can be looser than a
    // box fitted to the vertices.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 1) ? m_localMax.x : m_localMin.x, (corner & 2) ? m_localMax.y : m_localMin.y,
                            (corner & 4) ? m_localMax.z : m_localMin.z);
        const Vector3 world = pose.TransformPoint(local);
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    out.SetMinMax(min, max);
    return out;
}

bool MeshCollider::ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!m_tree || !Invertible(pose.scale)) return false;
    // The tree wants a finite segment: end it just past where the ray leaves the mesh's bounds.
    const Bounds box = ShapeBounds(pose);
    // Gives a flat mesh, whose box has no thickness, a little depth for the ray to cross.
    const Vector3 pad(1e-3f);
    const auto span = ShapeGeometry::RayAabb(ray.origin, ray.direction, box.min() - pad, box.max() + pad);
    if (!span || span->near > maxDistance) return false;
    // Keeps the end point finite for an unlimited ray: with maxDistance infinite and far = 12 the
    // segment is 12.001 long.
    const float length = std::min(maxDistance, span->far + 1e-3f);
    if (length <= 0.0f) return false;

    const Vector3 from = ToLocal(pose, ray.origin);
    // Both ends go through the same affine map, so a fraction along the local segment is the same
    // fraction along the world ray. At length 10 a fraction of 0.25 is a distance of 2.5.
    const Vector3 to = ToLocal(pose, ray.GetPoint(length));
    ClosestTriangle closest(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
    m_tree->performRaycast(&closest, closest.m_from, closest.m_to);
    if (closest.triangleIndex < 0) return false;

    const auto triangle = static_cast<std::size_t>(closest.triangleIndex);
    const float fraction = closest.m_hitFraction;
    const Vector3 a = Vertex(triangle, 0), b = Vertex(triangle, 1), c = Vertex(triangle, 2);
    // An affine map keeps barycentric weights, so they can be taken in local space.
    const Vector3 weights = ShapeGeometry::Barycentric(from + (to - from) * fraction, a, b, c);
    // The normal comes from the world-space triangle: under non-uniform scale the local one would tilt.
    Vector3 normal = glm::cross(pose.TransformPoint(b) - pose.TransformPoint(a),
                                pose.TransformPoint(c) - pose.TransformPoint(a));
    const float normalLength = glm::length(normal);
    // A triangle without area has no normal of its own, so the direction back along the ray is
    // used.
    normal = normalLength > 0.0f ? normal / normalLength : -ray.direction;
    if (glm::dot(normal, ray.direction) > 0.0f) normal = -normal;

    hit.distance = fraction * length;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = normal;
    hit.triangleIndex = closest.triangleIndex;
    hit.textureCoord = Vector2(0.0f);
    if (!m_uvs.empty()) {
        const std::uint32_t* corners = &m_triangles[triangle * 3];
        hit.textureCoord =
            m_uvs[corners[0]] * weights.x + m_uvs[corners[1]] * weights.y + m_uvs[corners[2]] * weights.z;
    }
    return true;
}

std::optional<Vector3> MeshCollider::ShapeClosestPoint(const Pose& pose, Vector3 position,
                                                       float searchRadius) const {
    if (m_triangles.empty()) return std::nullopt;
    std::optional<Vector3> best;
    float bestDistance2 = std::numeric_limits<float>::infinity();
    // Compares in world space, since under uneven scale the triangle nearest in local space need
    // not be nearest in the world. Squared distances suffice for the comparison.
    auto consider = [&](Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 point = ShapeGeometry::ClosestPointOnTriangle(position, a, b, c);
        const Vector3 offset = point - position;
        const float distance2 = glm::dot(offset, offset);
        if (distance2 < bestDistance2) {
            bestDistance2 = distance2;
            best = point;
        }
    };

    // An unlimited search has no box to give the tree, and a flattened mesh has no way back to
    // local space; both go on to the full scan below.
    if (std::isfinite(searchRadius) && Invertible(pose.scale)) {
        // The search sphere becomes an ellipsoid in local space; the tree hands back the triangles
        // that meet its box.
        struct Gather : btTriangleCallback {
            const Pose* pose;
            decltype(consider)* visit;
            // The tree hands out local corners, so they are placed in the world before being
            // compared.
            void processTriangle(btVector3* corners, int /*partId*/, int /*triangleIndex*/) override {
                Vector3 world[3];
                for (int i = 0; i < 3; ++i) {
                    world[i] = pose->TransformPoint(Vector3(corners[i].x(), corners[i].y(), corners[i].z()));
                }
                (*visit)(world[0], world[1], world[2]);
            }
        } gather;
        gather.pose = &pose;
        gather.visit = &consider;
        const Vector3 center = ToLocal(pose, position);
        // Radius 2 under scale (1, 4, 0.5) reaches (2, 0.5, 4) in local units. The absolute value
        // keeps a mirrored axis from turning the box inside out.
        const Vector3 reach = Vector3(searchRadius) / glm::abs(pose.scale);
        m_tree->processAllTriangles(&gather, btVector3(center.x - reach.x, center.y - reach.y, center.z - reach.z),
                                    btVector3(center.x + reach.x, center.y + reach.y, center.z + reach.z));
        // The box also takes in triangles outside the sphere, so the point returned may lie
        // farther away than searchRadius; the caller compares the distance itself.
        return best;
    }
    for (std::size_t t = 0; t < triangleCount(); ++t) {
        consider(pose.TransformPoint(Vertex(t, 0)), pose.TransformPoint(Vertex(t, 1)),
                 pose.TransformPoint(Vertex(t, 2)));
    }
    return best;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale, bool forDynamicBody) const {
    if (!m_tree) return nullptr;
    if (forDynamicBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        // `false` puts off the bounding box update, which then runs once after the loop instead of
        // once per vertex.
        for (const Vector3& v : m_vertices) hull->addPoint(btVector3(v.x, v.y, v.z), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
        // Bullet grows convex shapes by their margin; keep the growth small next to game-sized props.
        hull->setMargin(0.01f);
        return hull;
    }
    // The wrapper borrows m_tree, so it must be released before the tree is.
    return std::make_unique<btScaledBvhTriangleMeshShape>(m_tree.get(), btVector3(scale.x, scale.y, scale.z));
}

}  // namespace Engine
