/*
 * Checks that a bounded frame time history keeps the newest samples in order and ignores negative
 * and NaN input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/debug/FrameTimeHistory.h"

TEST(FrameTimeHistoryTest, KeepsTheLatestFramesOldestFirst) {
    Engine::FrameTimeHistory history(3);
    EXPECT_EQ(history.fps(), 0.0f);
    EXPECT_TRUE(history.Ordered().empty());
    for (float s : {0.010f, 0.020f, 0.030f, 0.040f}) history.Add(s);
    history.Add(-1.0f);                                         // a clock reset, not a frame
    history.Add(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(history.Ordered(), (std::vector<float>{0.020f, 0.030f, 0.040f}));
    EXPECT_FLOAT_EQ(history.latest(), 0.040f);
    EXPECT_FLOAT_EQ(history.maximum(), 0.040f);
    // The rate comes from the mean of the kept samples: (0.020 + 0.030 + 0.040) / 3 = 0.030.
    EXPECT_NEAR(history.fps(), 1.0f / 0.030f, 1e-3f);
}
