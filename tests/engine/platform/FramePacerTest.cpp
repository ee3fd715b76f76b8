#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/FramePacer.h"

using Engine::FramePacer;

namespace {
constexpr double kPeriod = 1.0 / 60.0;
}

TEST(FramePacer, WithVsyncTheGameAdvancesByTheTimeBetweenFrames) {
    FramePacer pacer(FramePacer::Mode::VSync, kPeriod);
    EXPECT_FLOAT_EQ(pacer.FrameDelta(10.0), float(kPeriod));  // nothing measured yet
    EXPECT_EQ(pacer.SleepAfterSwap(10.010), 0.0);
    EXPECT_NEAR(pacer.FrameDelta(10.0167), 0.0167, 1e-6);
    EXPECT_EQ(pacer.SleepAfterSwap(10.0267), 0.0);  // the swap waited for the display: no sleep on top
    // A slow frame shows up as a longer step, not as a slower game.
    EXPECT_NEAR(pacer.FrameDelta(10.0667), 0.05, 1e-6);
    EXPECT_EQ(pacer.SleepAfterSwap(10.0767), 0.0);
}

TEST(FramePacer, AVsyncTheDriverDoesNotHonourFallsBackToSleepingOutTheRefresh) {
    FramePacer pacer(FramePacer::Mode::VSync, kPeriod);
    EXPECT_EQ(pacer.SleepAfterSwap(1.0), 0.0);
    // The swap returned 1 ms after the last one: sleep the rest of the refresh period.
    EXPECT_NEAR(pacer.SleepAfterSwap(1.001), kPeriod - 0.001, 1e-9);
    // The next swap is measured from the end of that sleep.
    EXPECT_NEAR(pacer.SleepAfterSwap(1.0 + kPeriod + 0.002), kPeriod - 0.002, 1e-9);
    // A swap a little early is the display's jitter, not a missing vsync.
    EXPECT_EQ(pacer.SleepAfterSwap(1.0 + 3 * kPeriod - 0.001), 0.0);
}

TEST(FramePacer, WithoutVsyncFramesAreFixedStepsPacedToTheirDeadlines) {
    FramePacer pacer(FramePacer::Mode::Timer, 0.02);
    EXPECT_FLOAT_EQ(pacer.FrameDelta(5.0), 0.02f);
    EXPECT_EQ(pacer.SleepAfterSwap(5.005), 0.0);  // the first frame sets the first deadline, 5.025
    EXPECT_FLOAT_EQ(pacer.FrameDelta(5.006), 0.02f);
    EXPECT_NEAR(pacer.SleepAfterSwap(5.010), 0.015, 1e-9);
    // A frame that overran borrows from the next deadline rather than sleeping.
    EXPECT_EQ(pacer.SleepAfterSwap(5.050), 0.0);
    EXPECT_NEAR(pacer.SleepAfterSwap(5.060), 0.005, 1e-9);
    // After a long stall the deadlines start again from now instead of rushing frames out.
    EXPECT_EQ(pacer.SleepAfterSwap(7.0), 0.0);
    EXPECT_NEAR(pacer.SleepAfterSwap(7.001), 0.019, 1e-9);
}

TEST(FramePacer, RefusesAPeriodThatIsNotPositive) {
    for (double period : {0.0, -1.0, 1.0 / 0.0}) {
        EXPECT_THROW(FramePacer(FramePacer::Mode::Timer, period), std::invalid_argument) << period;
    }
}
