#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "meta/utils/ActionExtention.h"
#include "meta/utils/MathExtension.h"
#include "meta/utils/TransformTools.h"
#include "meta/utils/VectorExtension.h"

namespace {

using Engine::Bounds;
using Engine::Vector2;
using Engine::Vector3;
using Zarvo::Meta::Core::ActionExtention;
using Zarvo::Meta::Core::MathExtension;
using Zarvo::Meta::Core::TransformTools;
using Zarvo::Meta::Core::VectorExtension;

TEST(MathExtensionTest, LerpClampsTAndKeepsDoublePrecision) {
    // 2 + (4 - 2) * 0.25 = 2.5; a parameter below 0 or above 1 gives the nearer end.
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(2.0, 4.0, 0.25f), 2.5);
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(2.0, 4.0, -1.0f), 2.0);
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(2.0, 4.0, 3.0f), 4.0);
    // A float result could not hold this.
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(1e15, 1e15 + 2.0, 0.5f), 1e15 + 1.0);
}

TEST(MathExtensionTest, ConvertRangeToNormalizedRangeIsNotClamped) {
    // Within float rounding of 0.5: -0.9 and -0.8 have no exact binary form.
    EXPECT_NEAR(MathExtension::ConvertRangeToNormalizedRange(-0.9f, -0.8f, -1.0f), 0.5f, 1e-6f);
    // The result is (value - start) / (end - start): here 5 / 10, then 20 / 10 = 2 and -5 / 10 =
    // -0.5. The descending range above works the same way, as -0.1 / -0.2.
    EXPECT_FLOAT_EQ(MathExtension::ConvertRangeToNormalizedRange(15.0f, 10.0f, 20.0f), 0.5f);
    EXPECT_FLOAT_EQ(MathExtension::ConvertRangeToNormalizedRange(30.0f, 10.0f, 20.0f), 2.0f);
    EXPECT_FLOAT_EQ(MathExtension::ConvertRangeToNormalizedRange(5.0f, 10.0f, 20.0f), -0.5f);
}

TEST(VectorExtensionTest, TheBezierPointRunsFromTheFirstToTheLastPointWithTClamped) {
    const Vector3 p0(0.0f, 0.0f, 0.0f);
    const Vector3 p1(2.0f, 4.0f, 0.0f);
    const Vector3 p2(4.0f, 0.0f, 8.0f);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 1.0f), p2);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 2.0f), p2);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, -1.0f), p0);
    // (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2 at t = 0.5.
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 0.5f), Vector3(2.0f, 2.0f, 2.0f));
    // The same formula in two dimensions: 0.5 * (2, 4) + 0.25 * (4, 0) = (2, 2).
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(Vector2(0.0f), Vector2(2.0f, 4.0f), Vector2(4.0f, 0.0f), 0.5f),
              Vector2(2.0f, 2.0f));
}

struct FitCase {
    const char* name;
    Vector3 objectSize;
    Vector3 borderSize;
    // The expected uniform scale, which is the smallest border-to-object ratio over the three
    // axes.
    float scale;
};

// Failure messages name the case, not its bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitScaleCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitScaleCases, PicksTheSmallestRatio) {
    const FitCase& c = GetParam();
    // The two centres differ, so a result that depended on position would show.
    const Bounds object(Vector3(3.0f, -1.0f, 2.0f), c.objectSize);
    const Bounds border(Vector3(0.0f), c.borderSize);
    EXPECT_FLOAT_EQ(TransformTools::Calculate3DObjectScale(object, border), c.scale);
}

// {2, 4, 0} into a unit cube gives the ratios 0.5, 0.25 and infinity, so 0.25 wins. {1, 0, 1} into
// {2, 0, 3} gives 2, NaN and 3, and the NaN has to be passed over. The case names become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Utils, FitScaleCases,
    ::testing::Values(FitCase{"WideObjectIntoACube", {2, 1, 1}, {1, 1, 1}, 0.5f},
                      FitCase{"SmallObjectGrows", {1, 1, 1}, {4, 2, 3}, 2.0f},
                      FitCase{"TallestAxisDecides", {1, 1, 4}, {2, 2, 2}, 0.5f},
                      FitCase{"NegativeSizesCountByMagnitude", {-2, 1, 1}, {1, -1, 1}, 0.5f},
                      FitCase{"AFlatAxisLosesToTheOthers", {2, 4, 0}, {1, 1, 1}, 0.25f},
                      FitCase{"ZeroOverZeroNeverWins", {1, 0, 1}, {2, 0, 3}, 2.0f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(ActionExtentionTest, SafeInvokeCallsOnlyASetCallback) {
    int calls = 0;
    std::function<void()> none;
    std::function<void(int)> noneWithArgument;
    // Calling an empty std::function directly throws std::bad_function_call, so these two calls
    // pass just when the helper skips it.
    ActionExtention::SafeInvoke(none);
    ActionExtention::SafeInvoke(noneWithArgument, 3);

    std::function<void()> count = [&calls] { ++calls; };
    std::function<void(int)> add = [&calls](int amount) { calls += amount; };
    ActionExtention::SafeInvoke(count);
    ActionExtention::SafeInvoke(add, 10);
    // One from count and ten from add.
    EXPECT_EQ(calls, 11);
}

}  // namespace
