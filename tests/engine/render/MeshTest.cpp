#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// Signed volume by the divergence theorem: positive when every face winds with its front outwards.
float SignedVolume(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    float volume = 0.0f;
    for (std::size_t i = 0; i < t.size(); i += 3) volume += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]]));
    return volume / 6.0f;
}

}  // namespace

struct PrimitiveCase {
    const char* name;
    std::function<Mesh()> build;
    Vector3 size;
    float volume;  // 0 for open surfaces
};

// Failure messages name the case, not its bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshes, IndicesNormalsUvsAndBoundsAreConsistent) {
    const PrimitiveCase& c = GetParam();
    const Mesh mesh = c.build();
    const std::size_t n = mesh.vertexCount();
    ASSERT_GT(n, 0u);
    ASSERT_GT(mesh.triangleCount(), 0u);
    ASSERT_EQ(mesh.triangles().size() % 3, 0u);
    ASSERT_EQ(mesh.normals().size(), n);
    ASSERT_EQ(mesh.uv(0).size(), n);
    for (std::uint32_t index : mesh.triangles()) ASSERT_LT(index, n);

    Vector3 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i < n; ++i) {
        lo = glm::min(lo, mesh.vertices()[i]);
        hi = glm::max(hi, mesh.vertices()[i]);
        EXPECT_NEAR(glm::length(mesh.normals()[i]), 1.0f, 1e-4f) << "vertex " << i;
        const Vector4 uv = mesh.uv(0)[i];
        EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << "vertex " << i;
        if (c.volume > 0.0f) {
            // Convex and centred: every normal points away from the centre.
            EXPECT_GT(glm::dot(mesh.normals()[i], mesh.vertices()[i]), 0.0f) << "vertex " << i;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis] - lo[axis], c.size[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh.bounds().min()[axis], lo[axis], 1e-5f);
        EXPECT_NEAR(mesh.bounds().max()[axis], hi[axis], 1e-5f);
    }
    // Each face's front (cross(b - a, c - a)) agrees with its vertices' normals.
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 normals = mesh.normals()[t[i]] + mesh.normals()[t[i + 1]] + mesh.normals()[t[i + 2]];
        ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3;
    }
    if (c.volume > 0.0f) {
        EXPECT_NEAR(SignedVolume(mesh), c.volume, c.volume * 0.03f);
    }

    // Recalculated normals of a smooth or flat-faced primitive stay close to the built ones (for the
    // vertices in a triangle: a pole's seam copy may be in none).
    Mesh recomputed = mesh;
    recomputed.RecalculateNormals();
    std::vector<bool> used(n, false);
    for (std::uint32_t index : t) used[index] = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (!used[i]) continue;
        EXPECT_GT(glm::dot(recomputed.normals()[i], mesh.normals()[i]), 0.9f) << "vertex " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveMeshes,
    ::testing::Values(
        PrimitiveCase{"Cube", [] { return Engine::Primitives::Cube(); }, Vector3(1.0f), 1.0f},
        PrimitiveCase{"Box", [] { return Engine::Primitives::Cube(Vector3(2, 1, 3)); }, Vector3(2, 1, 3), 6.0f},
        PrimitiveCase{"Sphere", [] { return Engine::Primitives::Sphere(); }, Vector3(1.0f), 4.0f / 3.0f * 3.14159f * 0.125f},
        PrimitiveCase{"Cylinder", [] { return Engine::Primitives::Cylinder(); }, Vector3(1, 2, 1), 3.14159f * 0.25f * 2.0f},
        PrimitiveCase{"Capsule", [] { return Engine::Primitives::Capsule(); }, Vector3(1, 2, 1),
                      3.14159f * 0.25f * 1.0f + 4.0f / 3.0f * 3.14159f * 0.125f},
        // The coarsest tessellation drawn for round primitives far away; volume not checked.
        PrimitiveCase{"CoarseSphere", [] { return Engine::Primitives::Create(Engine::PrimitiveType::Sphere, 8); },
                      Vector3(1.0f), 0.0f},
        PrimitiveCase{"CoarseCylinder", [] { return Engine::Primitives::Create(Engine::PrimitiveType::Cylinder, 8); },
                      Vector3(1, 2, 1), 0.0f},
        PrimitiveCase{"CoarseCapsule", [] { return Engine::Primitives::Create(Engine::PrimitiveType::Capsule, 8); },
                      Vector3(1, 2, 1), 0.0f},
        PrimitiveCase{"Plane", [] { return Engine::Primitives::Plane(); }, Vector3(10, 0, 10), 0.0f},
        PrimitiveCase{"Quad", [] { return Engine::Primitives::Quad(); }, Vector3(1, 1, 0), 0.0f},
        // Inner box 0.8 wide grown by a 0.1 ball: 0.8^3 + 2r * 3 * 0.8^2 + pi r^2 * 3 * 0.8 + 4/3 pi r^3.
        PrimitiveCase{"RoundedBox", [] { return Engine::Primitives::RoundedBox(Vector3(1.0f), 0.1f, 4); },
                      Vector3(1.0f), 0.512f + 0.384f + 0.0753982f + 0.0041888f}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST(Mesh, QuadAndPlaneFaceTheDocumentedWay) {
    EXPECT_EQ(Engine::Primitives::Quad().normals()[0], Vector3(0, 0, -1));
    EXPECT_EQ(Engine::Primitives::Plane().normals()[0], Vector3(0, 1, 0));
}

TEST(Mesh, AttributesFollowTheVertexCountAndChangesBumpTheVersion) {
    Mesh mesh;
    mesh.SetVertices({Vector3(0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    mesh.SetUVs(2, std::vector<Vector2>{Vector2(0.25f, 0.5f), Vector2(1, 0), Vector2(0, 1)});
    EXPECT_EQ(mesh.uv(2)[0], Vector4(0.25f, 0.5f, 0, 0));
    mesh.SetUVs(3, std::vector<Vector4>{Vector4(1, 2, 3, 4), Vector4(0), Vector4(0)});
    EXPECT_EQ(mesh.GetUVs2D(3)[0], Vector2(1, 2));
    EXPECT_TRUE(mesh.uv(1).empty());
    EXPECT_THROW(mesh.uv(4), std::out_of_range);
    EXPECT_THROW(mesh.SetNormals({Vector3(0, 0, 1)}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);

    const std::uint64_t before = mesh.version();
    mesh.SetTriangles({0, 2, 1});
    EXPECT_GT(mesh.version(), before);
    mesh.RecalculateNormals();
    // Clockwise as seen by a camera looking along +Z, so the face looks back at it.
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, -1));

    // Growing the vertex array grows the used attributes; shrinking below a triangle index is refused.
    mesh.SetVertices({Vector3(0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(5, 5, 5)});
    EXPECT_EQ(mesh.uv(2).size(), 4u);
    EXPECT_EQ(mesh.normals().size(), 4u);
    EXPECT_TRUE(mesh.uv(1).empty());
    EXPECT_EQ(mesh.bounds().max(), Vector3(5, 5, 5));
    EXPECT_THROW(mesh.SetVertices({Vector3(0), Vector3(1)}), std::invalid_argument);
    EXPECT_EQ(mesh.vertexCount(), 4u);
}
