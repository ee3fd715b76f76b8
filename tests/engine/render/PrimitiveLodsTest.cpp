/*
 * Checks the choice of coarser meshes for round primitives that are small on screen, and when a
 * mesh filter permits such a swap. PrimitiveLods maps a radius in pixels to a segment count and
 * hands out a mesh for it, or null when the object should keep its own. MeshFilter reports through
 * drawsPrimitive whether its mesh is still the shared primitive, since edited or custom geometry
 * must not be replaced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/PrimitiveLods.h"
#include "support/EngineFixture.h"

using Engine::PrimitiveLods;
using Engine::PrimitiveType;

namespace {

// How far a polygon of `segments` round a circle of `radius` pixels strays from it at most.
float OutlineError(float radius, int segments) {
    // The worst spot is the middle of a side, which lies radius * cos(pi / segments) from the
    // centre. For radius 5 and 8 segments the gap is 5 * 0.076 = 0.38 pixels.
    return radius * (1.0f - std::cos(3.14159265f / static_cast<float>(segments)));
}

}  // namespace

TEST(PrimitiveLods, TheChosenLevelIsTheCoarsestWhoseOutlineStaysWithinHalfAPixel) {
    struct Case {
        float radius;
        int segments;
    };
    // Some rows sit right at a switch: at radius 40, 20 segments stray by 0.4925 pixels and pass,
    // while at 41 they stray by 0.505 and 24 are needed.
    const Case cases[] = {{0.0f, 8}, {0.4f, 8}, {5.0f, 8}, {11.0f, 12}, {20.0f, 16}, {40.0f, 20}, {41.0f, 24}, {500.0f, 24}};
    for (const Case& c : cases) EXPECT_EQ(PrimitiveLods::SegmentsFor(c.radius), c.segments) << "radius " << c.radius;

    int previous = 0;
    for (float radius = 0.25f; radius < 80.0f; radius *= 1.1f) {
        const int segments = PrimitiveLods::SegmentsFor(radius);
        EXPECT_GE(segments, previous) << "radius " << radius;
        previous = segments;
        // Nothing finer exists, so on large radii the default may exceed the limit and the check
        // below would fail: 24 segments at radius 79 stray by about 0.68 pixels.
        if (segments == Engine::Primitives::kRoundSegments) continue;  // the default mesh, as before
        EXPECT_LE(OutlineError(radius, segments), PrimitiveLods::kMaxOutlineError) << "radius " << radius;
        for (const int coarser : PrimitiveLods::kLevels) {
            if (coarser < segments) {
                EXPECT_GT(OutlineError(radius, coarser), PrimitiveLods::kMaxOutlineError)
                    << "radius " << radius << ": " << coarser << " segments would have done";
            }
        }
    }
}

TEST(PrimitiveLods, OnlyRoundPrimitivesSmallOnScreenGetACoarserMeshOfTheSameSize) {
    PrimitiveLods lods;
    EXPECT_EQ(lods.For(PrimitiveType::Cube, 5.0f), nullptr);
    EXPECT_EQ(lods.For(PrimitiveType::Quad, 5.0f), nullptr);
    for (const PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
        const Engine::Mesh full = Engine::Primitives::Create(type);
        EXPECT_EQ(lods.For(type, 200.0f), nullptr) << "a large one keeps its own mesh";
        const Engine::Mesh* coarse = lods.For(type, 5.0f);
        ASSERT_NE(coarse, nullptr);
        // The same pointer means the mesh was kept. It is read again after another level has been
        // requested, so building one level must not move or free the others.
        EXPECT_EQ(lods.For(type, 5.0f), coarse) << "built once";
        EXPECT_LT(coarse->triangles().size() * 2, full.triangles().size());
        // Radius 5 gives 8 segments and radius 30 gives 20, since 16 would stray by 0.58 pixels.
        EXPECT_LT(lods.For(type, 5.0f)->triangles().size(), lods.For(type, 30.0f)->triangles().size());
        // Same height and centre; across, the polygon's corners touch the circle.
        for (int axis = 0; axis < 3; ++axis) {
            // The middle of a side of an 8-gon lies 0.5 * 0.076 = 0.038 inside a circle of radius
            // 0.5, so the width may shrink by that much, depending on how the polygon is turned.
            EXPECT_NEAR(coarse->bounds().max()[axis], full.bounds().max()[axis], 0.5f * (1.0f - std::cos(3.14159f / 8)) + 1e-4f);
            EXPECT_NEAR(coarse->bounds().center[axis], 0.0f, 1e-4f);
        }
        EXPECT_FLOAT_EQ(coarse->bounds().max().y, full.bounds().max().y);
    }
}

class MeshFilterPrimitiveTest : public Tests::EngineFixture {};

TEST_F(MeshFilterPrimitiveTest, OnlyTheUntouchedSharedPrimitiveMeshMayBeDrawnAsAnother) {
    auto& filter = Create("Ball").AddComponent<Engine::MeshFilter>();
    EXPECT_FALSE(filter.drawsPrimitive()) << "no primitive, no mesh";
    filter.SetPrimitive(PrimitiveType::Sphere);
    EXPECT_TRUE(filter.drawsPrimitive());

    // The vertex count stays the same, so a changed count cannot be what gives the edit away.
    filter.mesh().SetVertices(std::vector<Engine::Vector3>(filter.mesh().vertexCount(), Engine::Vector3(0.1f)));
    EXPECT_FALSE(filter.drawsPrimitive()) << "an edited copy is this object's own shape";

    filter.SetPrimitive(PrimitiveType::Sphere);
    EXPECT_TRUE(filter.drawsPrimitive()) << "naming the primitive again takes the shared mesh";
    filter.SetSharedMesh(std::make_shared<Engine::Mesh>(Engine::Primitives::Sphere(0.5f, 64, 32)));
    EXPECT_FALSE(filter.drawsPrimitive()) << "a mesh set by code, though the primitive is still named";
    EXPECT_EQ(filter.primitive(), PrimitiveType::Sphere);

    filter.SetPrimitive(PrimitiveType::Capsule);
    // The geometry comes from the capsule generator itself, yet the answer is no: what counts is
    // holding the shared mesh, not having an equal shape.
    filter.SetMesh(Engine::Primitives::Capsule());
    EXPECT_FALSE(filter.drawsPrimitive());
}
