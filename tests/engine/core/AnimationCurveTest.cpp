/*
 * Checks how AnimationCurve interpolates between keys and how it keeps its key list in order when
 * edited. The evaluation tests compare results with values worked out independently: lines, an
 * S-shaped ease, a Hermite formula written out here, and steps from infinite tangents. The editing
 * tests add, move and remove keys, then look at the returned index and at the key times collected
 * by Times. Rejected edits must leave the curve as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"

namespace Engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Keeps the curve's own order, so comparing the result checks sorting and uniqueness at once.
std::vector<float> Times(const AnimationCurve& curve) {
    std::vector<float> times;
    for (const Keyframe& key : curve.keys()) {
        times.push_back(key.time);
    }
    return times;
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_FLOAT_EQ(empty.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(empty.Evaluate(12.0f), 0.0f);

    // The fields are time, value, in tangent and out tangent. The steep tangents show that a
    // single key gives a constant whatever its slopes are.
    const AnimationCurve single{Keyframe{2.0f, 7.5f, 3.0f, -3.0f}};
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) {
        EXPECT_FLOAT_EQ(single.Evaluate(t), 7.5f) << t;
    }
}

TEST(AnimationCurveTest, LinearEvaluatesOnTheLine) {
    // A segment longer than one time unit: the tangents must be scaled by its duration to stay straight.
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 3.0f, 5.0f, -5.0f);
    // 41 samples from 1.0 to 5.0 include both ends. The slope is (-5 - 3) / (5 - 1) = -2.
    for (int i = 0; i <= 40; ++i) {
        const float t = 1.0f + 0.1f * float(i);
        EXPECT_NEAR(curve.Evaluate(t), 3.0f - 2.0f * (t - 1.0f), 1e-5f) << "t = " << t;
    }
    // A segment shorter than one unit checks the scaling the other way: the slope is 1 / 0.25 = 4,
    // so 0.05 gives 0.2.
    const AnimationCurve shortCurve = AnimationCurve::Linear(0.0f, 0.0f, 0.25f, 1.0f);
    EXPECT_NEAR(shortCurve.Evaluate(0.05f), 0.2f, 1e-6f);
    EXPECT_NEAR(shortCurve.Evaluate(0.2f), 0.8f, 1e-6f);
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtTheEndsAndSymmetric) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(2.0f, 10.0f, 6.0f, 30.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(6.0f), 30.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(4.0f), 20.0f) << "midpoint is the average";
    // Points equally far from the two ends must add up to 10 + 30 = 40.
    for (float d : {0.1f, 0.5f, 1.3f}) {
        EXPECT_NEAR(curve.Evaluate(2.0f + d) + curve.Evaluate(6.0f - d), 40.0f, 1e-4f) << d;
    }
    // Zero slope at the start: over the first 1% of the segment it covers far less than 1% of the change.
    EXPECT_LT(curve.Evaluate(2.04f) - 10.0f, 0.01f);
    // Smoothstep shape: at a quarter of the way, 3u^2 - 2u^3 = 0.15625 of the change.
    EXPECT_NEAR(curve.Evaluate(3.0f), 10.0f + 20.0f * 0.15625f, 1e-4f);
}

TEST(AnimationCurveTest, ClampsOutsideTheKeys) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 4.0f, 3.0f, 8.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-100.0f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 8.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1e9f), 8.0f);
    // NaN fails every comparison, so a search by time cannot place it; the expected answer is the
    // first key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 4.0f);
}

TEST(AnimationCurveTest, HermiteUsesOutTangentOfLeftAndInTangentOfRight) {
    // Only k0.outTangent and k1.inTangent shape the segment; the others belong to neighbouring segments.
    const AnimationCurve curve{Keyframe{0.0f, 0.0f, 100.0f, 2.0f}, Keyframe{2.0f, 1.0f, -1.0f, -100.0f}};
    // Hermite with p0 = 0, p1 = 1, m0 = 2 * 2, m1 = -1 * 2 (tangents times the 2-unit duration).
    const auto expected = [](float u) {
        // For u = 0.5 the three terms are 0.125 * 4, 0.5 * 1 and -0.125 * -2, which add up to
        // 1.25. The huge unused tangents would throw the result far off if they were mixed in.
        const float u2 = u * u;
        const float u3 = u2 * u;
        return (u3 - 2 * u2 + u) * 4.0f + (-2 * u3 + 3 * u2) * 1.0f + (u3 - u2) * -2.0f;
    };
    // The segment lasts 2 units, so the fraction u lies at time 2u.
    for (float u : {0.1f, 0.25f, 0.5f, 0.8f}) {
        EXPECT_NEAR(curve.Evaluate(2.0f * u), expected(u), 1e-5f) << "u = " << u;
    }
}

TEST(AnimationCurveTest, PicksTheSegmentAroundTheTime) {
    // No tangents are given, so the middle of each segment is the average of its ends: (10 + 0) /
    // 2 = 5 at t = 2. The segments differ in length, which would expose a search that assumes even
    // spacing.
    const AnimationCurve curve{Keyframe{0, 0}, Keyframe{1, 10}, Keyframe{3, 0}, Keyframe{4, 4}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 2.0f);
}

TEST(AnimationCurveTest, InfiniteTangentsStep) {
    // An infinite out tangent on the left key holds its value for the whole segment. The third key
    // shows that the hold stays local: halfway to it the curve gives (5 + 9) / 2 = 7.
    const AnimationCurve outStep{Keyframe{0, 1, 0, kInf}, Keyframe{1, 5}, Keyframe{2, 9}};
    EXPECT_FLOAT_EQ(outStep.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.Evaluate(0.999f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.Evaluate(1.0f), 5.0f) << "the new value shows from the key's time on";
    EXPECT_FLOAT_EQ(outStep.Evaluate(1.5f), 7.0f) << "the next segment is smooth again";

    // Here the right key's in tangent causes the hold, and with a negative sign. Evaluating the
    // Hermite formula with an infinite tangent would give no usable number.
    const AnimationCurve inStep{Keyframe{0, 1}, Keyframe{1, 5, -kInf, 0}};
    EXPECT_FLOAT_EQ(inStep.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(inStep.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, ConstantFactory) {
    const AnimationCurve curve = AnimationCurve::Constant(0.0f, 2.0f, 3.5f);
    ASSERT_EQ(curve.length(), 2);
    // The times lie before, on, between and after the two keys, so clamping is covered too.
    for (float t : {-1.0f, 0.0f, 0.7f, 1.9f, 5.0f}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(t), 3.5f) << t;
    }
    // Two keys at one time would leave a segment of zero duration, over which no slope can be
    // computed.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 9.0f).length(), 1) << "equal times collapse to one key";
}

TEST(AnimationCurveTest, KeysStaySortedAndUnique) {
    AnimationCurve curve;
    // The return value is the index where the key landed. Adding at t = 0 next also returns 0 and
    // pushes this key up to 1, so earlier indices go stale.
    EXPECT_EQ(curve.AddKey({2.0f, 20.0f}), 0);
    EXPECT_EQ(curve.AddKey({0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({1.0f, 10.0f}), 1);
    EXPECT_EQ(curve.AddKey({5.0f, 50.0f}), 3);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 1, 2, 5}));

    // A clash is reported as -1 without an exception, and the existing key keeps its value of 10.
    EXPECT_EQ(curve.AddKey({1.0f, 99.0f}), -1) << "a key already sits at t = 1";
    EXPECT_EQ(curve.length(), 4);
    EXPECT_FLOAT_EQ(curve[1].value, 10.0f);

    // The constructor takes keys in any order. Two share t = 1, and the value 1 was given before
    // 7, so duplicates must be settled by the order given.
    const AnimationCurve unordered{Keyframe{3, 3}, Keyframe{1, 1}, Keyframe{2, 2}, Keyframe{1, 7}};
    EXPECT_EQ(Times(unordered), (std::vector<float>{1, 2, 3}));
    EXPECT_FLOAT_EQ(unordered[0].value, 1.0f) << "the first key given at a time wins";
}

TEST(AnimationCurveTest, MoveKeyReSortsAndRefusesToStackKeys) {
    AnimationCurve curve{Keyframe{0, 0}, Keyframe{1, 10}, Keyframe{2, 20}};
    // The key leaves index 0, passes those at 1 and 2, and the return value tells the caller where
    // it is now.
    EXPECT_EQ(curve.MoveKey(0, {3.0f, 30.0f}), 2);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 2, 3}));
    EXPECT_FLOAT_EQ(curve[2].value, 30.0f);

    // Moving onto an occupied time keeps the old time but takes the new value and tangents.
    EXPECT_EQ(curve.MoveKey(0, {2.0f, -1.0f, 0.5f, 0.5f}), 0);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(curve[0], (Keyframe{1.0f, -1.0f, 0.5f, 0.5f}));
    // The key that already held the time is untouched.
    EXPECT_FLOAT_EQ(curve[1].value, 20.0f);

    // The search for a clash must leave out the key being moved, or a change of value alone would
    // count as a collision.
    EXPECT_EQ(curve.MoveKey(1, {2.0f, 21.0f}), 1) << "staying at its own time is fine";
    EXPECT_FLOAT_EQ(curve[1].value, 21.0f);
}

TEST(AnimationCurveTest, RemoveKeyAndBadArguments) {
    AnimationCurve curve{Keyframe{0, 0}, Keyframe{1, 10}, Keyframe{2, 20}};
    curve.RemoveKey(1);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 2}));
    // The middle of 0 to 20 is 10, the same value the removed key had, so the check of the times
    // above is what proves the removal.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f) << "now one smooth segment from 0 to 20";

    // Two keys remain, so 2 is the first index out of range.
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(curve.RemoveKey(-1), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(5, {1, 1}), std::out_of_range);
    // Key times must be finite, because NaN cannot be sorted and an infinite time gives a segment
    // without a usable length. Infinite tangents are allowed.
    EXPECT_THROW(curve.AddKey({kInf, 1}), std::invalid_argument);
    EXPECT_THROW(curve.AddKey({std::numeric_limits<float>::quiet_NaN(), 1}), std::invalid_argument);
    // The index is valid and only the time is bad, so the time must be checked before the key is
    // changed.
    EXPECT_THROW(curve.MoveKey(0, {-kInf, 1}), std::invalid_argument);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 2})) << "failed edits leave the curve alone";

    // EXPECT_THROW cannot look at the message, so the exception is caught by hand to check that it
    // names the index.
    try {
        curve.RemoveKey(7);
        FAIL() << "expected out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find('7'), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Engine
