/*
 * Checks ray, closest-point and overlap queries against triangle meshes, using a flat quad for
 * most cases and a closed cube for one. The tests place a collider through the fixture, give it
 * vertices, indices and optional UVs with SetMesh(), and query straight away, mostly without
 * running a frame. Expected values follow from the quad's layout, so its vertex order, triangle
 * order and UVs must change together with the numbers in the tests. Later tests cover refused,
 * replaced and emptied meshes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Engine::MeshCollider;
using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::Vector2;
using Engine::Vector3;

// A 2 x 2 quad in the XY plane, UVs (0, 0) bottom-left to (1, 1) top-right. Triangle 0 is the half
// below the diagonal from (-1, -1) to (1, 1), triangle 1 the half above it.
const std::vector<Vector3> kQuadVertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
// Both triangles wind counter-clockwise seen from +Z, so their own normal is +Z. Their order here
// decides which one is reported as triangleIndex 0 and which as 1.
const std::vector<std::uint32_t> kQuadTriangles = {0, 1, 2, 0, 2, 3};
const std::vector<Vector2> kQuadUvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

class MeshColliderTest : public Tests::PhysicsFixture {
protected:
    MeshCollider& Quad(Vector3 position) {
        auto& mesh = Object("Quad", position).AddComponent<MeshCollider>();
        mesh.SetMesh(kQuadVertices, kQuadTriangles, kQuadUvs);
        return mesh;
    }
};

TEST_F(MeshColliderTest, HitGivesTriangleAndInterpolatedTextureCoordinate) {
    auto& quad = Quad({0, 0, 5});
    struct Case {
        Vector2 at;  // where the ray crosses the quad
        Vector2 uv;
        int triangle;  // -1: either (on the shared edge)
    };
    // On the unscaled quad uv = (at + 1) / 2: (0.8, -0.9) gives (0.9, 0.05). Points with y < x
    // fall in triangle 0, those with y > x in triangle 1, and those with y = x on the shared
    // diagonal, where either index is accepted.
    const Case cases[] = {
        {{0, 0}, {0.5f, 0.5f}, -1},
        {{0.8f, -0.9f}, {0.9f, 0.05f}, 0},
        {{-0.8f, 0.9f}, {0.1f, 0.95f}, 1},
        {{-0.99f, -0.99f}, {0.005f, 0.005f}, -1},
        {{0.5f, 0.25f}, {0.75f, 0.625f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.at.x << ", " << c.at.y << ")");
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({c.at.x, c.at.y, 0}, {0, 0, 1}), hit));
        EXPECT_EQ(hit.collider, &quad);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        if (c.triangle >= 0) {
            EXPECT_EQ(hit.triangleIndex, c.triangle);
        }
        EXPECT_TRUE(hit.triangleIndex == 0 || hit.triangleIndex == 1);
        Tests::ExpectNear(hit.point, {c.at.x, c.at.y, 5});
        Tests::ExpectNear(hit.normal, {0, 0, -1});
        EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    }
    // The quad ends at x = 1, so this ray passes 0.1 beside it.
    EXPECT_FALSE(Physics::Raycast(Ray({1.1f, 0, 0}, {0, 0, 1})));
}

TEST_F(MeshColliderTest, BothFacesAreHitWithTheNormalFacingTheRay) {
    auto& quad = Quad({0, 0, 5});
    // Half a turn about Y and twice the size in X and Y: world (1, 1) is local (-0.5, 0.5).
    quad.transform().SetRotation(Engine::AngleAxis(180.0f, {0, 1, 0}));
    quad.transform().SetLocalScale({2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({1, 1, 10}, {0, 0, -1}), hit));
    Tests::ExpectNear(hit.point, {1, 1, 5});
    Tests::ExpectNear(hit.normal, {0, 0, 1});
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // Local (-0.5, 0.5) maps to uv ((-0.5 + 1) / 2, (0.5 + 1) / 2) = (0.25, 0.75): texture
    // coordinates follow the mesh through rotation and scale.
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);

    // A slanted ray: the distance is measured along it in world units, whatever the scale.
    ASSERT_TRUE(Physics::Raycast(Ray({-3, 0, 1}, {3, 0, 4}), hit));
    // The direction (3, 0, 4) has length 5 and leads from (-3, 0, 1) exactly to (0, 0, 5). The
    // distance must therefore be 5, not 1 as it would be in multiples of the direction; the 4.9
    // limit below stops short of the quad.
    Tests::ExpectNear(hit.point, {0, 0, 5});
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({-3, 0, 1}, {3, 0, 4}), 4.9f));
}

TEST_F(MeshColliderTest, NearestTriangleOfAClosedMeshWins) {
    // A unit cube as twelve triangles; UVs left out.
    const float h = 0.5f;
    const std::vector<Vector3> v = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                                    {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    // Two triangles in a row make up each face: 0 and 1 lie at z = -0.5, 2 and 3 at z = 0.5. With
    // the cube at z = 5 those faces are at 4.5 and 5.5, which is what the index checks below rely
    // on.
    const std::vector<std::uint32_t> t = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                          3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    auto& cube = Object("Cube", {0, 0, 5}).AddComponent<MeshCollider>();
    cube.SetMesh(v, t);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.1f, 0.2f, 0}, {0, 0, 1}), hit));
    Tests::ExpectNear(hit.point, {0.1f, 0.2f, 4.5f});
    Tests::ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_TRUE(hit.triangleIndex == 0 || hit.triangleIndex == 1) << hit.triangleIndex;
    // A mesh without UVs reports a zero texture coordinate.
    EXPECT_EQ(hit.textureCoord, Vector2(0.0f));
    ASSERT_TRUE(Physics::Raycast(Ray({0.1f, 0.2f, 10}, {0, 0, -1}), hit));
    Tests::ExpectNear(hit.point, {0.1f, 0.2f, 5.5f});
    EXPECT_TRUE(hit.triangleIndex == 2 || hit.triangleIndex == 3) << hit.triangleIndex;
    // Nothing is "inside" a mesh: from the centre the ray meets the far side.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 5}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
}

TEST_F(MeshColliderTest, BadMeshIsRefusedAndTheOldOneKept) {
    auto& quad = Quad({0, 0, 5});
    // One fault per call: two indices don't make a triangle, index 4 is past the last of four
    // vertices (0 to 3), and one UV can't serve four vertices.
    EXPECT_THROW(quad.SetMesh(kQuadVertices, {0, 1}), std::invalid_argument);
    EXPECT_THROW(quad.SetMesh(kQuadVertices, {0, 1, 4}), std::invalid_argument);
    EXPECT_THROW(quad.SetMesh(kQuadVertices, kQuadTriangles, {{0, 0}}), std::invalid_argument);
    try {
        quad.SetMesh(kQuadVertices, {0, 1, 7});
        FAIL() << "an index past the vertices was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("vertex 7 of 4"), std::string::npos) << e.what();
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // u = 0.5 at the centre shows that the old UVs survived the refused calls along with the
    // triangles.
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4f);
}

TEST_F(MeshColliderTest, ReplacingOrClearingTheMeshTakesEffectAtOnce) {
    auto& quad = Quad({0, 0, 5});
    Frames(3);  // the old mesh is in the simulation too
    // x = 1.5 lies outside the quad's half width of 1 but inside the 2 it has once the vertices
    // are doubled, so the same ray tells the old mesh from the new.
    const Ray ray({1.5f, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(ray));
    std::vector<Vector3> wide = kQuadVertices;
    for (Vector3& v : wide) v.x *= 2.0f;
    quad.SetMesh(wide, kQuadTriangles, kQuadUvs);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    // The wide quad runs from x = -2 to 2, so u = (1.5 + 2) / 4 = 0.875.
    EXPECT_NEAR(hit.textureCoord.x, 0.875f, 1e-4f);
    Frames(3);

    // An empty mesh is accepted, unlike a malformed one. It leaves nothing to hit, and
    // ClosestPoint() hands back the point it was given. The frames that follow run the simulation
    // with the collider still there but empty.
    quad.SetMesh({}, {});
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})));
    Tests::ExpectNear(quad.ClosestPoint({1, 2, 3}), {1, 2, 3});
    Frames(3);
}

TEST_F(MeshColliderTest, ClosestPointAndOverlapUseTheSurface) {
    auto& quad = Quad({0, 0, 5});
    // The first point drops straight onto the plane; the second lies in the plane but beyond the
    // edge, so it is pulled back to x = 1.
    Tests::ExpectNear(quad.ClosestPoint({0.5f, 0.5f, 2}), {0.5f, 0.5f, 5});
    Tests::ExpectNear(quad.ClosestPoint({3, 0, 5}), {1, 0, 5});
    // The centre is 1 away from the plane at z = 5, so radius 1 just touches and counts, while
    // 0.99 does not. The last sphere sits in the plane, 1 away from the edge at x = 1, and misses
    // in the same way.
    EXPECT_TRUE(Physics::OverlapSphere({0.5f, 0.5f, 4}, 1.0f).size() == 1);
    EXPECT_TRUE(Physics::OverlapSphere({0.5f, 0.5f, 4}, 0.99f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({2, 0, 5}, 0.99f).empty());
}

}  // namespace
