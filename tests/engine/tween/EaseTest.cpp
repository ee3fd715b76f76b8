/*
 * Checks the easing curves and the lookup between eases and their names, with no tween or manager
 * involved. Tests that sweep the enumerator range hold the curves to shared rules: exact end
 * points, clamping, no jump in the middle and a name that converts back. Tables pin single values
 * and In/Out pairs. End points are compared exactly because tweens have to land on their targets,
 * while values in between get a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"

using Engine::Ease;
using Engine::EaseFromName;
using Engine::EaseName;
using Engine::EvaluateEase;

namespace {

// Counts from Linear to InOutBounce, so these must stay the first and last enumerators with
// contiguous values between them. An ease added after InOutBounce would escape the sweeping tests
// until the upper bound moves.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        all.push_back(static_cast<Ease>(i));
    }
    return all;
}

}  // namespace

TEST(EaseTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Outside [0, 1] the input is clamped rather than extrapolated.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The inputs are picked so that the result can be worked out by hand: InOutQuad at 0.25 is 2 *
    // 0.25 * 0.25 = 0.125, InExpo at 0.5 is 2 to the power -5 = 1/32, and InCirc at 0.6 is 1 -
    // sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        // The outermost bounce lands at t = 1 / 2.75.
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsByTheCustomaryTenPercent) {
    // With s = 1.70158, InBack dips to about -0.1 (and OutBack peaks at about 1.1) — the point of the
    // constant; a different s moves the extreme.
    float lowest = 1.0f;
    float highest = 0.0f;
    // The InBack minimum lies at t = 2s / (3(s + 1)), about 0.42, and the OutBack maximum mirrors
    // it near 0.58. Steps of 0.001 come close enough to both, since a curve is flat around its
    // extreme.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
    }
    EXPECT_NEAR(lowest, -0.1f, 1e-3f);
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
}

TEST(EaseTest, InOutEasesAreContinuousWhereTheirHalvesMeet) {
    // Each InOut is two formulas glued at 0.5; a wrong constant in either half shows up as a jump.
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The samples are 0.000002 apart, so even a slope of 1000 would account for a difference
        // of just 0.002. Anything above the tolerance is a real jump.
        EXPECT_NEAR(EvaluateEase(ease, 0.499999f), EvaluateEase(ease, 0.500001f), 0.01f);
    }
}

TEST(EaseTest, InIsTheMirrorImageOfOut) {
    const std::vector<std::pair<Ease, Ease>> pairs = {
        {Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart},   {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},   {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : pairs) {
        SCOPED_TRACE(std::string(EaseName(in)));
        for (float t : {0.1f, 0.3f, 0.55f, 0.8f}) {
            // For InQuad at t = 0.1 this reads 0.01 = 1 - 0.99.
            EXPECT_NEAR(EvaluateEase(in, t), 1.0f - EvaluateEase(out, 1.0f - t), 1e-5f) << "t = " << t;
        }
    }
}

TEST(EaseTest, NamesRoundTripAndAreSpelledLikeTheEnumerators) {
    for (Ease ease : AllEases()) {
        const std::string_view name = EaseName(ease);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
    // The round trip would accept any set of distinct names, so literals pin the spelling itself.
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
    EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
}

TEST(EaseTest, UnknownNamesAreRefused) {
    // Lookup wants the exact whole name: wrong case, a trailing blank, a fragment and a longer
    // word are all refused.
    for (const char* name : {"", "outquad", "OutQuad ", "Quad", "InOutQuadratic"}) {
        EXPECT_FALSE(EaseFromName(name).has_value()) << '"' << name << '"';
    }
    EXPECT_TRUE(EaseName(static_cast<Ease>(999)).empty());
}
