/*
 * Checks the engine's scalar helpers, then its quaternion and vector functions, mostly against
 * values worked out by hand. Results pass through three comparison helpers: vectors by distance,
 * rotations by their effect on the basis vectors, and Euler angles modulo 360. The axis
 * conventions are pinned first with plain vectors, and later tests use EulerToQuaternion and
 * AngleAxis as references, so when many tests fail together the convention test is the one to read
 * first. The tests share nothing but three constant axes and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"

namespace Engine {
namespace {

// These serve both as vectors to rotate and as rotation axes: pitch turns about kRight, yaw about
// kUp and roll about kForward.
const Vector3 kRight(1.0f, 0.0f, 0.0f);
const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kForward(0.0f, 0.0f, 1.0f);

::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // The tolerance bounds the length of the difference, not each component. A NaN component makes
    // this comparison false, so it ends as a failure.
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs expected ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation, so rotations are compared by what they do to the basis vectors rather
// than by their components (and without going through the Angle() under test).
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
    // A rotation is fixed by where it sends three basis vectors, so agreement here means agreement
    // on any vector. With unit quaternions the default tolerance of 1e-4 allows roughly 0.006
    // degrees.
    for (const Vector3& axis : {kRight, kUp, kForward}) {
        if (glm::length(actual * axis - expected * axis) > tolerance) {
            return ::testing::AssertionFailure()
                   << "rotations differ: (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z
                   << ") vs expected (" << expected.w << ", " << expected.x << ", " << expected.y << ", "
                   << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Angles compare modulo 360 so 359.9999 and 0 count as equal.
::testing::AssertionResult AnglesNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // DeltaAngle is signed, so the error can fall on either side of zero and needs the abs.
        if (std::abs(Mathf::DeltaAngle(actual[i], expected[i])) > tolerance) {
            return ::testing::AssertionFailure() << "angles (" << actual.x << ", " << actual.y << ", " << actual.z
                                                 << ") vs expected (" << expected.x << ", " << expected.y << ", "
                                                 << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MathfTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    // Lerp limits its third argument to 1, so 3 gives the far end, 4. The unclamped form carries
    // on along the line: 2 + 2 * 3 = 8.
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 3.0f), 8.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    // Reversed ends still measure from the first to the second: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave a zero span to divide by; the agreed answer is 0 rather than NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // Zero counts as positive, so Sign never yields 0 here and can be used as a multiplier.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.5f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 90.0f, Mathf::PI / 2.0f);
    static_assert(Mathf::Clamp01(-1.0f) == 0.0f && Mathf::SmoothStep(0.0f, 1.0f, 0.5f) == 0.5f,
                  "the simple helpers stay usable in constant expressions");
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    // Only 1 is left of the distance, so a step of 3 lands on 10 instead of overshooting to 12.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // A negative step moves away from the target: 5 goes down to 3 although the target is 10.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5.0f, 10.0f, -2.0f), 3.0f);
}

TEST(MathfTest, WrappingHelpers) {
    struct Case {
        float actual;
        float expected;
    };
    // Repeat wraps into a half-open range, so -3 with length 3 gives 0, not 3. PingPong has a
    // period of twice its length: 4 is one past the turn at 3 and comes back to 2, and 6.5 is 0.5
    // into the next period. DeltaAngle reports a half turn as +180: 540 is 180 after one full
    // turn.
    const Case cases[] = {
        {Mathf::Repeat(7.0f, 3.0f), 1.0f},          {Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {Mathf::Repeat(-3.0f, 3.0f), 0.0f},         {Mathf::PingPong(1.0f, 3.0f), 1.0f},
        {Mathf::PingPong(4.0f, 3.0f), 2.0f},        {Mathf::PingPong(6.5f, 3.0f), 0.5f},
        {Mathf::PingPong(-1.0f, 3.0f), 1.0f},       {Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {Mathf::DeltaAngle(10.0f, 350.0f), -20.0f}, {Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
        {Mathf::DeltaAngle(0.0f, 540.0f), 180.0f},  {Mathf::DeltaAngle(-720.0f, 45.0f), 45.0f},
    };
    // The table holds results that are already computed, so the index is what leads back to the
    // failing call.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(cases[i].actual, cases[i].expected, 1e-5f) << "case " << i;
    }
}

// The ends and the midpoint match a straight line, so those checks alone could not tell the curve
// from Lerp. The last one does: a line would give 0.01 at that point, ten times the bound.
TEST(MathfTest, SmoothStepIsFlatAtTheEnds) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 1.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 2.0f), 20.0f);
    // Near the start the curve moves much less than a straight line would.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 1.0f, 0.01f), 0.001f);
}

// The tolerance grows and shrinks with the operands. A gap of 0.5 passes at one million, while a
// gap of 0.0001 fails at 0.001 because it is a tenth of the value.
TEST(MathfTest, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1.0e6f, 1.0e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(1.0e-3f, 1.1e-3f));
    // Being relative, the tolerance gives no slack around zero, so a caller that wants "close to
    // zero" needs an absolute bound of its own.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// The engine's axis conventions, pinned: left-handed, positive yaw turns forward to the right, positive
// pitch tips the nose down, positive roll turns right towards up, and the order is Z, then X, then Y.
TEST(MathTest, EulerAxisConventions) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // Single-axis rows come first because the two-axis rows make sense only once those signs are
    // fixed. Trace of {90, 90, 0} on forward: pitch takes +Z to -Y, then yaw turns about Y and
    // leaves -Y where it is.
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},
        {{0, 90, 0}, kRight, -kForward},
        {{90, 0, 0}, kForward, -kUp},
        {{90, 0, 0}, kUp, kForward},
        {{0, 0, 90}, kRight, kUp},
        {{0, 0, 90}, kUp, -kRight},
        {{0, -90, 0}, kForward, -kRight},
        {{0, 180, 0}, kForward, -kForward},
        // Order: X before Y. (Y before X would give +X.)
        {{90, 90, 0}, kForward, -kUp},
        // Order: Z before Y. (Y before Z would give -Z.)
        {{0, 90, 90}, kRight, kUp},
        // Order: Z before X. (X before Z would give +Y.)
        {{90, 0, 90}, kRight, kForward},
    };
    for (const Case& c : cases) {
        const Quaternion q = EulerToQuaternion(c.euler);
        EXPECT_TRUE(VectorNear(q * c.input, c.expected))
            << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(MathTest, EulerMatchesComposedAxisRotations) {
    // Three different non-zero angles of mixed sign, so a swapped factor or a wrong sign changes
    // the result.
    const Vector3 euler(25.0f, -70.0f, 130.0f);
    // A quaternion product applies its rightmost factor first, so this is roll, then pitch, then
    // yaw.
    const Quaternion composed = AngleAxis(euler.y, kUp) * AngleAxis(euler.x, kRight) * AngleAxis(euler.z, kForward);
    EXPECT_TRUE(SameRotation(EulerToQuaternion(euler), composed));
}

TEST(MathTest, QuaternionToEulerRoundTrips) {
    struct Case {
        Vector3 in;
        Vector3 expected;  // wrapped into [0, 360)
    };
    // Away from the poles, pitches between -90 and 90 give one Euler triple per rotation once
    // wrapped, which is why exact angles can be expected back. For example -30 returns as 330, and
    // 735 returns as 15.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 45, -60}, {330, 45, 300}},
        {{45, 180, 270}, {45, 180, 270}},
        {{80, 359, 1}, {80, 359, 1}},
        {{-89, 10, 20}, {271, 10, 20}},
        {{85, 200, 100}, {85, 200, 100}},
        {{0, 720 + 15, -360 - 15}, {0, 15, 345}},
        // At the poles the roll is folded into the yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 30, 0}, {270, 30, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 out = QuaternionToEuler(EulerToQuaternion(c.in));
        EXPECT_TRUE(AnglesNear(out, c.expected)) << "from (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
    }
}

TEST(MathTest, QuaternionToEulerRebuildsTheSameRotationInRange) {
    // Includes pitches beyond 90 and gimbal-lock poses, whose angles come back different but must still
    // describe the same rotation.
    std::vector<Vector3> inputs = {{90, 30, 20}, {-90, 10, 50}, {120, 30, 40}, {-170, -20, 300}, {180, 0, 0}};
    // A fixed spread instead of random input, so a failure repeats. Each stride shares no factor
    // with its modulus, so no axis repeats a value within the 200 samples. Pitch covers -180 to
    // 179, yaw -360 to 359 and roll 0 to 359; i = 1 gives (-143, -307, 91).
    for (int i = 0; i < 200; ++i) {
        inputs.emplace_back(float(i * 37 % 360) - 180.0f, float(i * 53 % 720) - 360.0f, float(i * 91 % 360));
    }
    for (const Vector3& in : inputs) {
        const Quaternion q = EulerToQuaternion(in);
        const Vector3 out = QuaternionToEuler(q);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(out[axis], 0.0f);
            // The upper bound is strict. Adding 360 to a tiny negative angle such as -1e-6 rounds
            // to exactly 360 in float, so simple wrapping is not enough to pass.
            EXPECT_LT(out[axis], 360.0f);
        }
        // The angles themselves cannot be compared, since different triples can name one rotation:
        // {120, 30, 40} is the same pose as {60, 210, 220}. Rebuilding the quaternion avoids that.
        EXPECT_TRUE(SameRotation(EulerToQuaternion(out), q)) << "from (" << in.x << ", " << in.y << ", " << in.z << ")";
    }
}

TEST(MathTest, QuaternionToEulerAcceptsUnnormalisedQuaternions) {
    const Quaternion q = EulerToQuaternion({20, 40, 60});
    // Scaling by 3 makes products of two components 9 times larger. Used as they are, they would
    // turn the sine of the 20 degree pitch from 0.34 into about 3.1, which asin cannot take.
    EXPECT_TRUE(AnglesNear(QuaternionToEuler(q * 3.0f), {20, 40, 60}));
}

TEST(MathTest, AngleAxis) {
    EXPECT_TRUE(VectorNear(AngleAxis(90.0f, {0, 5, 0}) * kForward, kRight)) << "axis length must not matter";
    EXPECT_TRUE(SameRotation(AngleAxis(45.0f, kUp), EulerToQuaternion({0, 45, 0})));
    // A zero axis has no direction to turn about, so the result must be the identity. The
    // constructor takes w first.
    EXPECT_TRUE(SameRotation(AngleAxis(45.0f, Vector3(0.0f)), Quaternion(1, 0, 0, 0)));
}

TEST(MathTest, LookRotationAimsForwardAndKeepsUpRight) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // The rows include a forward pointing straight back, forwards and ups that are not unit
    // length, and ups that are not perpendicular to forward. The forward 0.001 away from straight
    // down is nearly parallel to up but must still honour it.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 1}, {0, 1, 0}},   {{-3, -2, 0.5f}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 1}, {1, 0, 0}},  {{0, 0, 1}, {0, 0.2f, 0}}, {{0, -1, 0.001f}, {0, 1, 0}},
        {{2, 0, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = LookRotation(c.forward, c.up);
        const Vector3 f = glm::normalize(c.forward);
        const Vector3 rotatedUp = q * kUp;
        EXPECT_TRUE(VectorNear(q * kForward, f, 1e-4f));
        // The rotated up is as close to `up` as it can be: it lies in the plane of forward and up, on up's side.
        EXPECT_NEAR(glm::dot(q * kRight, c.up), 0.0f, 1e-4f);
        // The check above would also pass for a pose rolled by 180 degrees; this sign rules that
        // out. For the nearly vertical forward the dot product is only about 0.001, so the bound
        // has to be plain zero.
        EXPECT_GT(glm::dot(rotatedUp, c.up), 0.0f);
        EXPECT_NEAR(std::abs(glm::dot(q, q)), 1.0f, 1e-5f);
    }
    // With up left out, the default has to act like +Y here: a yaw of 90 takes +Z to +X and keeps
    // +Y in place.
    EXPECT_TRUE(SameRotation(LookRotation(kRight), EulerToQuaternion({0, 90, 0})));
    EXPECT_TRUE(SameRotation(LookRotation(kForward), Quaternion(1, 0, 0, 0)));
    EXPECT_TRUE(SameRotation(LookRotation(kForward, -kUp), EulerToQuaternion({0, 0, 180})));
}

// When forward and up are parallel their cross product is zero, and normalising it would give NaN.
// Only the direction of forward is pinned, so the roll chosen by the fallback is free to change.
// The length of 7 shows that parallel must be detected whatever the scale.
TEST(MathTest, LookRotationFallsBackWhenForwardIsParallelToUp) {
    for (const Vector3& forward : {kUp, -kUp, kUp * 7.0f}) {
        const Quaternion q = LookRotation(forward, kUp);
        EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
        EXPECT_TRUE(VectorNear(q * kForward, glm::normalize(forward)));
    }
    // A zero up leaves only the forward to go by.
    EXPECT_TRUE(VectorNear(LookRotation(kRight, Vector3(0.0f)) * kForward, kRight));
    EXPECT_TRUE(SameRotation(LookRotation(Vector3(0.0f)), Quaternion(1, 0, 0, 0)));
}

TEST(MathTest, AngleBetweenRotations) {
    const Quaternion identity(1, 0, 0, 0);
    EXPECT_NEAR(Angle(identity, AngleAxis(30.0f, kRight)), 30.0f, 1e-3f);
    EXPECT_NEAR(Angle(AngleAxis(10.0f, kUp), AngleAxis(70.0f, kUp)), 60.0f, 1e-3f);
    // Stored the long way round (w < 0), but only 90 degrees away.
    EXPECT_NEAR(Angle(identity, AngleAxis(270.0f, kUp)), 90.0f, 1e-3f);
    const Quaternion q = EulerToQuaternion({10, 20, 30});
    // The dot product of q and -q is -1, so its sign has to be ignored or the angle would come out
    // as 360.
    EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-3f);
    // The cosine of half this angle differs from 1 by about 4e-9, less than a float can hold, so
    // taking acos of the dot product would return 0 and fail.
    EXPECT_NEAR(Angle(identity, AngleAxis(0.01f, kForward)), 0.01f, 1e-4f);
    EXPECT_NEAR(Angle(identity, AngleAxis(180.0f, kForward)), 180.0f, 1e-3f);
}

TEST(MathTest, SlerpTakesTheShortWay) {
    const Quaternion identity(1, 0, 0, 0);
    // 270 degrees about +Y is -90 the short way, so half-way is -45, not +135.
    const Quaternion longWay = AngleAxis(270.0f, kUp);
    // Guards the premise: w is cos(135), about -0.71. If AngleAxis returned the positive form
    // instead, the next check would no longer exercise the sign flip.
    ASSERT_LT(longWay.w, 0.0f);
    EXPECT_TRUE(SameRotation(Slerp(identity, longWay, 0.5f), AngleAxis(-45.0f, kUp)));

    const Quaternion quarter = AngleAxis(90.0f, kUp);
    EXPECT_TRUE(SameRotation(Slerp(identity, quarter, 0.5f), AngleAxis(45.0f, kUp)));
    // Half-way cannot tell a true slerp from a normalised straight blend, but a third can: the
    // blend would give about 29.3 degrees instead of 30.
    EXPECT_TRUE(SameRotation(Slerp(identity, quarter, 1.0f / 3.0f), AngleAxis(30.0f, kUp)));
    EXPECT_TRUE(SameRotation(Slerp(identity, quarter, 0.0f), identity));
    EXPECT_TRUE(SameRotation(Slerp(identity, quarter, 1.0f), quarter));
    // t is clamped.
    EXPECT_TRUE(SameRotation(Slerp(identity, quarter, 3.0f), quarter));
    EXPECT_TRUE(SameRotation(Slerp(identity, quarter, -1.0f), identity));
    // Nearly identical inputs still give a unit result.
    const Quaternion tiny = Slerp(identity, AngleAxis(0.001f, kUp), 0.5f);
    // The usual slerp formula divides by the sine of the angle between the quaternions, about 9e-6
    // here, and in float that can collapse to zero.
    EXPECT_NEAR(glm::length(tiny), 1.0f, 1e-6f);
}

TEST(MathTest, RotateTowardsIsCappedAndLandsExactly) {
    const Quaternion identity(1, 0, 0, 0);
    const Quaternion target = AngleAxis(90.0f, kUp);
    EXPECT_TRUE(SameRotation(RotateTowards(identity, target, 30.0f), AngleAxis(30.0f, kUp)));
    EXPECT_TRUE(SameRotation(RotateTowards(identity, target, 500.0f), target));
    EXPECT_TRUE(SameRotation(RotateTowards(identity, target, 0.0f), identity));
    // Start and target coincide, so the angle is zero and dividing the step by it has to be
    // avoided.
    EXPECT_TRUE(SameRotation(RotateTowards(target, target, 10.0f), target));
}

TEST(MathTest, VectorHelpers) {
    EXPECT_FLOAT_EQ(Distance({1, 2, 3}, {4, 6, 3}), 5.0f);

    EXPECT_TRUE(VectorNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 4.0f), {4, 0, 0}));
    EXPECT_TRUE(VectorNear(MoveTowards({0, 0, 0}, {3, 4, 0}, 10.0f), {3, 4, 0}));
    // The distance is 5, so a step of 2.5 covers half of it and ends at (1.5, 2, 0).
    EXPECT_TRUE(VectorNear(MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(VectorNear(MoveTowards({1, 1, 1}, {1, 1, 1}, 1.0f), {1, 1, 1}));

    // The normal need not be unit length: dot is 4, squared length is 4, so one whole normal (0,
    // 2, 0) is taken away.
    EXPECT_TRUE(VectorNear(ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
    EXPECT_TRUE(VectorNear(ProjectOnPlane({1, 1, 0}, {1, 1, 0}), {0, 0, 0}));
    // A zero normal describes no plane, and the vector comes back unchanged.
    EXPECT_TRUE(VectorNear(ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3}));

    EXPECT_NEAR(Angle(kForward, kRight), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(kForward, {1, 0, 1}), 45.0f, 1e-4f);
    EXPECT_NEAR(Angle(kForward, -kForward), 180.0f, 1e-4f);
    // An angle to a zero vector is undefined, so 0 is the agreed answer.
    EXPECT_NEAR(Angle(kForward, Vector3(0.0f)), 0.0f, 1e-4f);
}

TEST(MathTest, SignedAngleFollowsTheRotationConvention) {
    // Turning +Z to +X is a positive turn about +Y (the same sense AngleAxis uses).
    EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90.0f, 1e-4f);
    // Turning the axis over flips the sign, as does swapping the two vectors below.
    EXPECT_NEAR(SignedAngle(kForward, kRight, -kUp), -90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(kRight, kForward, kUp), -90.0f, 1e-4f);
    const Vector3 turned = AngleAxis(-135.0f, kUp) * kForward;
    EXPECT_NEAR(SignedAngle(kForward, turned, kUp), -135.0f, 1e-3f);
    // The axis only picks the sign; it need not be perpendicular.
    EXPECT_NEAR(SignedAngle(kForward, kRight, {0, 1, 1}), 90.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine
