/*
 * Checks boxes, rays and 2D rectangles against numbers worked out by hand. Boxes count their faces
 * as inside, while rectangles own their minimum edges but not their maximum ones, and points
 * placed exactly on those borders pin the difference. The box-ray test relies on the unit
 * direction that the ray test establishes, because it turns a hit distance back into a point. Each
 * test builds its own values, so no shared state or order links them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"

namespace Engine {
namespace {

::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // The length of the difference is compared, so the errors of all three components share one
    // tolerance. A NaN component makes the comparison false and so ends as a failure.
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs expected ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(RayTest, NormalisesDirectionSoDistancesAreInWorldUnits) {
    const Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_TRUE(VectorNear(ray.direction, {0, 0, 1}));
    EXPECT_TRUE(VectorNear(ray.GetPoint(2.5f), {1, 2, 5.5f}));
    // (3, 4, 0) has length 5, so the unit direction is (0.6, 0.8, 0) and 5 units along it lead
    // back to (3, 4, 0).
    EXPECT_TRUE(VectorNear(Ray({0, 0, 0}, {3, 4, 0}).GetPoint(5.0f), {3, 4, 0}));
    EXPECT_TRUE(VectorNear(Ray({0, 0, 0}, {0, 0, 0}).direction, {0, 0, 0})) << "no NaN from a zero direction";
}

TEST(BoundsTest, CenterSizeMinMax) {
    // The second argument is the full size and extents holds half of it, so min is (1-1, 2-2, 3-3)
    // and max is (1+1, 2+2, 3+3).
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(VectorNear(b.extents, {1, 2, 3}));
    EXPECT_TRUE(VectorNear(b.min(), {0, 0, 0}));
    EXPECT_TRUE(VectorNear(b.max(), {2, 4, 6}));
    EXPECT_TRUE(VectorNear(b.size(), {2, 4, 6}));

    // Both center and size are derived anew from the corners: on x the middle of -1 and 3 is 1 and
    // the size is 4.
    b.SetMinMax({-1, -1, -1}, {3, 1, 5});
    EXPECT_TRUE(VectorNear(b.center, {1, 0, 2}));
    EXPECT_TRUE(VectorNear(b.size(), {4, 2, 6}));
}

TEST(BoundsTest, EncapsulateGrowsOnlyAsFarAsNeeded) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(b, Bounds({0, 0, 0}, {2, 2, 2})) << "a point already inside changes nothing";

    // The axes grow independently: x = 3 moves the maximum from 1 to 3, z = -2 moves the minimum
    // from -1 to -2, and y = 0 already fits, so y keeps -1 to 1.
    b.Encapsulate(Vector3(3, 0, -2));
    EXPECT_TRUE(VectorNear(b.min(), {-1, -1, -2}));
    EXPECT_TRUE(VectorNear(b.max(), {3, 1, 1}));

    // This box spans 4 to 6 on y and half a unit either side of 0 on x and z, so only the y
    // maximum moves.
    b.Encapsulate(Bounds({0, 5, 0}, {1, 2, 1}));
    EXPECT_TRUE(VectorNear(b.min(), {-1, -1, -2}));
    EXPECT_TRUE(VectorNear(b.max(), {3, 6, 1}));
}

TEST(BoundsTest, ExpandGrowsSizeByAmount) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    // The amount is added to the whole size, not to each side: 2 + 1 = 3, so the faces move out by
    // 0.5 each and the center stays.
    b.Expand(1.0f);
    EXPECT_TRUE(VectorNear(b.size(), {3, 3, 3}));
    EXPECT_TRUE(VectorNear(b.center, {0, 0, 0}));
    // The vector form works per axis and may shrink the box: 3 + 1, 3 + 0 and 3 - 2.
    b.Expand(Vector3(1, 0, -2));
    EXPECT_TRUE(VectorNear(b.size(), {4, 3, 1}));
}

TEST(BoundsTest, ContainsIncludesFacesAndCorners) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_TRUE(b.Contains({1, 0, 0}));
    EXPECT_TRUE(b.Contains({-1, -1, -1}));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    EXPECT_FALSE(b.Contains({0, -1.001f, 0}));
    EXPECT_FALSE(b.Contains({0, 0, 5}));
}

TEST(BoundsTest, Intersects) {
    const Bounds unit({0, 0, 0}, {2, 2, 2});
    struct Case {
        Bounds other;
        bool expected;
    };
    // Two boxes of size 2 touch when their centers are 2 apart on an axis, so 2 is a hit and 2.01
    // a miss. One separated axis is enough for a miss, which is why each axis has its own row.
    const Case cases[] = {
        {Bounds({0.5f, 0.5f, 0.5f}, {1, 1, 1}), true},  // inside
        {Bounds({0, 0, 0}, {10, 10, 10}), true},        // around
        {Bounds({1.5f, 0, 0}, {2, 2, 2}), true},        // overlapping
        {Bounds({2, 0, 0}, {2, 2, 2}), true},           // touching faces
        {Bounds({2, 2, 2}, {2, 2, 2}), true},           // touching corners
        {Bounds({2.01f, 0, 0}, {2, 2, 2}), false},      // apart on x only
        {Bounds({0, -2.01f, 0}, {2, 2, 2}), false},     // apart on y only
        {Bounds({0, 0, 3}, {2, 2, 2}), false},          // apart on z only
    };
    // Both directions are asked because the answer must not depend on which box is the receiver.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(unit.Intersects(cases[i].other), cases[i].expected) << "case " << i;
        EXPECT_EQ(cases[i].other.Intersects(unit), cases[i].expected) << "case " << i << " reversed";
    }
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(VectorNear(b.ClosestPoint({0.2f, -0.3f, 0.4f}), {0.2f, -0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(b.SqrDistance({0.2f, -0.3f, 0.4f}), 0.0f);

    // Each coordinate is clamped to the box on its own: x = 5 becomes 1 and y = 0.5 stays, leaving
    // a squared distance of (5 - 1)² = 16.
    EXPECT_TRUE(VectorNear(b.ClosestPoint({5, 0.5f, 0}), {1, 0.5f, 0}));
    EXPECT_FLOAT_EQ(b.SqrDistance({5, 0.5f, 0}), 16.0f);

    // Outside on all three axes the nearest point is a corner. The gaps are 2, 3 and 1, and their
    // squares add up to 14.
    EXPECT_TRUE(VectorNear(b.ClosestPoint({3, -4, 2}), {1, -1, 1}));
    EXPECT_FLOAT_EQ(b.SqrDistance({3, -4, 2}), 4.0f + 9.0f + 1.0f);
}

TEST(BoundsTest, IntersectRay) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Ray ray;
        std::optional<float> expected;
    };
    const float diagonal = std::sqrt(3.0f) * 4.0f;  // from (-5,-5,-5) to the corner (-1,-1,-1)
    // The slanted rows depend on when each axis enters and leaves the box. From x = -3 the ray is
    // within x after 2 to 4 units per axis. Starting at z = -5.5 it reaches z only after 4.5, a
    // miss; at z = -5 after exactly 4, giving sqrt(16 + 16); at z = -3 after 2, giving sqrt(4 +
    // 4).
    const Case cases[] = {
        {Ray({0, 0, -5}, {0, 0, 1}), 4.0f},
        {Ray({0, 0, -5}, {0, 0, 10}), 4.0f},  // direction length does not scale the distance
        {Ray({0, 0, 5}, {0, 0, -1}), 4.0f},
        {Ray({-5, -5, -5}, {1, 1, 1}), diagonal},
        {Ray({0.5f, 0.5f, 0}, {1, 0, 0}), 0.0f},       // starts inside
        {Ray({0, 0, -5}, {0, 0, -1}), std::nullopt},   // box behind
        {Ray({0, 2, -5}, {0, 0, 1}), std::nullopt},    // parallel, passes above
        {Ray({0, 1, -5}, {0, 0, 1}), 4.0f},            // parallel, grazes the top face
        {Ray({-5, 0, -5}, {1, 0, 0}), std::nullopt},   // parallel to x, never enters z
        {Ray({-3, 0, -5.5f}, {1, 0, 1}), std::nullopt},  // leaves the x slab before entering z
        {Ray({-3, 0, -3}, {1, 0, 1}), std::sqrt(8.0f)},
        {Ray({-3, 0, -5}, {1, 0, 1}), std::sqrt(32.0f)},  // just touches the edge at (1, 0, -1)
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::optional<float> hit = b.IntersectRay(cases[i].ray);
        // A mismatch has to end the test here, because the block below dereferences the expected
        // value whenever there is a hit.
        ASSERT_EQ(hit.has_value(), cases[i].expected.has_value()) << "case " << i;
        if (hit) {
            EXPECT_NEAR(*hit, *cases[i].expected, 1e-4f) << "case " << i;
            // Checks the distance a second way, by walking the ray and measuring from the box. A
            // squared distance of 1e-6 allows the point to be 0.001 off.
            EXPECT_LE(b.SqrDistance(cases[i].ray.GetPoint(*hit)), 1e-6f) << "case " << i << ": hit point on the box";
        }
    }
}

TEST(RectTest, EdgesAndDerivedValues) {
    // The arguments are position and size, so the far edges are 1 + 10 and 2 + 4, and the center
    // is (1 + 5, 2 + 2).
    const Rect r(1, 2, 10, 4);
    EXPECT_FLOAT_EQ(r.xMin(), 1);
    EXPECT_FLOAT_EQ(r.xMax(), 11);
    EXPECT_FLOAT_EQ(r.yMin(), 2);
    EXPECT_FLOAT_EQ(r.yMax(), 6);
    EXPECT_EQ(r.center(), Vector2(6, 4));
    EXPECT_EQ(r.size(), Vector2(10, 4));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    // Here the arguments are edges, minimum corner first, so the width is 11 - 1 and the height 6
    // - 2.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 11, 6), r);
}

TEST(RectTest, EdgeSettersKeepTheOppositeEdge) {
    Rect r(0, 0, 10, 5);
    // Moving the minimum edge must change the width as well: xMax stays at 10, so the width
    // becomes 10 - 2 = 8. Changing x alone would shift the whole rectangle.
    r.SetXMin(2);
    EXPECT_EQ(r, Rect(2, 0, 8, 5));
    r.SetXMax(4);
    EXPECT_EQ(r, Rect(2, 0, 2, 5));
    r.SetYMin(-1);
    EXPECT_EQ(r, Rect(2, -1, 2, 6));
    r.SetYMax(3);
    EXPECT_EQ(r, Rect(2, -1, 2, 4));
    // Unlike the edge setters, this keeps the size and moves the position, to 0 - 2/2 and 0 - 4/2.
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-1, -2, 2, 4));
}

TEST(RectTest, ContainsIncludesMinimumEdgesOnly) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0}, true},          {{5, 2}, true},           {{9.999f, 4.999f}, true}, {{10, 2}, false},
        {{5, 5}, false},         {{10, 5}, false},         {{-0.001f, 2}, false},    {{5, -0.001f}, false},
        {{0, 4.999f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.expected) << "(" << c.point.x << ", " << c.point.y << ")";
    }
    // Neighbouring tiles never both claim their shared edge.
    const Rect left(0, 0, 1, 1);
    const Rect right(1, 0, 1, 1);
    EXPECT_FALSE(left.Contains({1, 0.5f}) && right.Contains({1, 0.5f}));
    // The check above would also pass if neither tile took the point. This one requires an owner
    // for x = 1: the right tile, whose minimum edge it is.
    EXPECT_TRUE(left.Contains({1, 0.5f}) || right.Contains({1, 0.5f}));
    // (4, 4) lies between the corners (5, 5) and (3, 3), so a test that sorted the edges first
    // would accept it.
    EXPECT_FALSE(Rect(5, 5, -2, -2).Contains({4, 4})) << "inverted rectangles contain nothing";
}

TEST(RectTest, Overlaps) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    // A rectangle wholly inside another has no crossing edges but still overlaps, whichever of the
    // two is asked.
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(r));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))) << "sharing an edge is not overlapping";
    EXPECT_FALSE(r.Overlaps(Rect(0, 10, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(11, 11, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(3, 20, 1, 1))) << "overlapping on x alone is not enough";
}

TEST(RectTest, NormalizedCoordinates) {
    const Rect r(10, 20, 100, 50);
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0, 0}), Vector2(10, 20));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {1, 1}), Vector2(110, 70));
    // Position plus fraction times size: 10 + 0.25 * 100 = 35 and 20 + 0.5 * 50 = 45.
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.25f, 0.5f}), Vector2(35, 45));
    // Each axis is clamped separately: 2 becomes 1 and gives 110, -1 becomes 0 and gives 20.
    EXPECT_EQ(Rect::NormalizedToPoint(r, {2, -1}), Vector2(110, 20)) << "clamped to the rectangle";

    EXPECT_EQ(Rect::PointToNormalized(r, {35, 45}), Vector2(0.25f, 0.5f));
    EXPECT_EQ(Rect::PointToNormalized(r, {0, 500}), Vector2(0, 1));
    // A width and height of zero leave nothing to divide by, so the result has to be 0 on both
    // axes rather than NaN or infinity.
    EXPECT_EQ(Rect::PointToNormalized(Rect(3, 3, 0, 0), {5, 1}), Vector2(0, 0)) << "degenerate rectangle";
}

}  // namespace
}  // namespace Engine
