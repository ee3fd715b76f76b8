/*
 * Checks how WindowMetrics turns window points, mouse positions and normalised touches into
 * drawable pixels. Its four sizes are window width and height, then pixel width and height. All
 * three conversions scale each axis separately and flip y, since input counts down from the top
 * and pixels up from the bottom.
 */
#include <gtest/gtest.h>

#include "engine/platform/WindowMetrics.h"

using Engine::Vector2;
using Engine::WindowMetrics;

TEST(WindowMetrics, MapsWindowPointsToBottomLeftScreenPixelsAtEveryScale) {
    struct Case {
        const char* what;
        WindowMetrics window;
        Vector2 point;
        Vector2 pixels;
    };
    // At 1.5x, point (100, 200) scales to (150, 300), and y flips to 1200 - 300 = 900. With a
    // pixel size of zero the scale is 1 but the flip still starts from height 0, giving y = -10.
    const Case cases[] = {
        {"1x: top-left corner", {540, 960, 540, 960}, {0, 0}, {0, 960}},
        {"1x: bottom-right corner", {540, 960, 540, 960}, {540, 960}, {540, 0}},
        {"2x: top-left corner", {540, 960, 1080, 1920}, {0, 0}, {0, 1920}},
        {"2x: centre", {540, 960, 1080, 1920}, {270, 480}, {540, 960}},
        {"2x: a fraction of a point", {540, 960, 1080, 1920}, {10.25f, 0.5f}, {20.5f, 1919}},
        {"1.5x", {400, 800, 600, 1200}, {100, 200}, {150, 900}},
        {"scaled differently each way", {100, 200, 300, 400}, {10, 10}, {30, 380}},
        {"a drag past the edge is not clamped", {540, 960, 1080, 1920}, {-10, 1000}, {-20, -80}},
        {"unknown pixel size counts as 1x", {540, 960, 0, 0}, {10, 10}, {10, -10}},
    };
    for (const Case& c : cases) {
        const Vector2 got = c.window.PointToScreen(c.point);
        EXPECT_FLOAT_EQ(got.x, c.pixels.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.pixels.y) << c.what;
    }
}

TEST(WindowMetrics, AMouseAtAWholePointIsTheCentreOfItsPixels) {
    const WindowMetrics retina{540, 960, 1080, 1920};
    // Half a point is added before scaling: (0.5, 0.5) doubles to (1, 1), and the flip gives 1920
    // - 1 = 1919.
    EXPECT_EQ(retina.MouseToScreen(0, 0), Vector2(1, 1919));
    EXPECT_EQ(retina.MouseToScreen(539, 959), Vector2(1079, 1));
    const WindowMetrics plain{540, 960, 540, 960};
    EXPECT_EQ(plain.MouseToScreen(0, 0), Vector2(0.5f, 959.5f));
    EXPECT_EQ(plain.MouseToScreen(539, 959), Vector2(539.5f, 0.5f));
}

TEST(WindowMetrics, TouchesNormalisedToTheWindowCoverTheWholeDrawable) {
    const WindowMetrics retina{540, 960, 1080, 1920};
    EXPECT_EQ(retina.NormalizedToScreen(0, 0), Vector2(0, 1920));
    EXPECT_EQ(retina.NormalizedToScreen(1, 1), Vector2(1080, 0));
    EXPECT_EQ(retina.NormalizedToScreen(0.25f, 0.75f), Vector2(270, 480));
    EXPECT_EQ(retina.scale(), Vector2(2, 2));
}
