/*
 * Tests how a play area is fitted into a surface so that its width over height stays within a
 * given range, with bars filling the rest. A table of surfaces covers the fitting and its
 * rounding; a separate test then maps surface points to screen points and checks that the bars
 * land outside the screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/PlayArea.h"

namespace {

using Engine::PlayArea;

// The narrowest and the widest width over height allowed: about 0.429 and 0.5625.
constexpr PlayArea::AspectRange kPortrait{9.0f / 21.0f, 9.0f / 16.0f};

struct FitCase {
    const char* name;
    int surfaceWidth, surfaceHeight;
    // Empty means no limit on the shape, so the area covers the whole surface.
    std::optional<PlayArea::AspectRange> shape;
    PlayArea expected;
};

// Named in failure messages and test lists by its case name, not as bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PlayAreaFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(PlayAreaFitTest, KeepsTheShapeWithBarsOnlyWhereTheSurfaceIsOutsideIt) {
    const FitCase& c = GetParam();
    EXPECT_EQ(PlayArea::Fit(c.surfaceWidth, c.surfaceHeight, c.shape), c.expected);
}

// The expected numbers are x, y, width, height, then the surface's size. For 1920 by 1080 the
// widest shape is 1080 * 9 / 16 = 607.5, rounded to 608, and (1920 - 608) / 2 leaves 656 on the
// left. For 300 by 900 the height is 300 * 21 / 9 = 700, with 100 above and below.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, PlayAreaFitTest,
    testing::Values(
        FitCase{"PhoneFillsIt", 1080, 1920, kPortrait, {0, 0, 1080, 1920, 1080, 1920}},
        FitCase{"TallPhoneFillsIt", 1080, 2520, kPortrait, {0, 0, 1080, 2520, 1080, 2520}},
        FitCase{"LandscapeHasBarsBeside", 1920, 1080, kPortrait, {656, 0, 608, 1080, 1920, 1080}},
        FitCase{"SquareHasBarsBeside", 1000, 1000, kPortrait, {218, 0, 563, 1000, 1000, 1000}},
        FitCase{"TooTallHasBarsAboveAndBelow", 300, 900, kPortrait, {0, 100, 300, 700, 300, 900}},
        FitCase{"TheSpareColumnGoesToTheRightBar", 1002, 1000, kPortrait, {219, 0, 563, 1000, 1002, 1000}},
        FitCase{"NoShapeFillsAnySurface", 1920, 1080, std::nullopt, {0, 0, 1920, 1080, 1920, 1080}},
        FitCase{"ASliverKeepsTheShape", 1, 1000, kPortrait, {0, 499, 1, 2, 1, 1000}},
        FitCase{"NoSurfaceIsAPixel", 0, 0, kPortrait, {0, 0, 1, 1, 1, 1}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(PlayAreaTest, SurfacePointsMapOntoTheScreenAndTheBarsFallOutsideIt) {
    const PlayArea area = PlayArea::Fit(1920, 1080, kPortrait);
    EXPECT_FALSE(area.fillsSurface());
    EXPECT_EQ(area.SurfaceToScreen({656.0f, 0.0f}), Engine::Vector2(0.0f, 0.0f)) << "the screen's corner";
    // The left bar is 656 wide, so 960 becomes 304, while y stays as it is without a bar below.
    EXPECT_EQ(area.SurfaceToScreen({960.0f, 540.0f}), Engine::Vector2(304.0f, 540.0f)) << "the surface's centre";
    EXPECT_LT(area.SurfaceToScreen({100.0f, 540.0f}).x, 0.0f) << "the left bar";
    EXPECT_GT(area.SurfaceToScreen({1800.0f, 540.0f}).x, static_cast<float>(area.width)) << "the right bar";

    const PlayArea tall = PlayArea::Fit(300, 900, kPortrait);
    EXPECT_EQ(tall.SurfaceToScreen({150.0f, 100.0f}), Engine::Vector2(150.0f, 0.0f)) << "above the bottom bar";
}

}  // namespace
