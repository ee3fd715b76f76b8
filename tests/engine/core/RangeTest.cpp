/*
 * Checks closed ranges of floats and integers: validity, containment of values and of other
 * ranges, and the text form. The rule running through the tests is that an inverted range may be
 * stored and read back as it is, yet contains nothing and lies inside nothing. Containment
 * failures print their ranges with ToString, whose exact output is pinned by the last test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Range.h"

namespace Engine {
namespace {

TEST(RangeTest, ValidityAndAccessors) {
    EXPECT_TRUE((FloatRange{1.0f, 2.0f}.IsValid()));
    EXPECT_TRUE((FloatRange{2.0f, 2.0f}.IsValid())) << "a single point is a valid range";
    EXPECT_FALSE((FloatRange{3.0f, 2.0f}.IsValid()));
    EXPECT_TRUE(FloatRange{}.IsValid());

    const IntRange r{-4, 9};
    EXPECT_EQ(r.Min(), -4);
    EXPECT_EQ(r.Max(), 9);
    const IntRange inverted{9, -4};
    EXPECT_EQ(inverted.Min(), 9) << "accessors report the stored ends, even when inverted";
    EXPECT_EQ(inverted.Max(), -4);
}

TEST(RangeTest, ContainsValueIncludesBothEnds) {
    const FloatRange r{1.0f, 2.0f};
    struct Case {
        float value;
        bool expected;
    };
    // NaN compares false with both ends, so the test has to ask whether the value is inside.
    // Asking whether it is outside and negating the answer would let NaN in.
    const Case cases[] = {
        {1.0f, true}, {1.5f, true}, {2.0f, true}, {0.999f, false}, {2.001f, false}, {-1.5f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.ContainsValue(c.value), c.expected) << c.value;
    }
    const FloatRange inverted{2.0f, 1.0f};
    // A version that quietly sorted the ends would accept these three values.
    for (float value : {1.0f, 1.5f, 2.0f}) {
        EXPECT_FALSE(inverted.ContainsValue(value)) << "an inverted range contains nothing, not even " << value;
    }
    EXPECT_TRUE((IntRange{3, 3}.ContainsValue(3)));
}

TEST(RangeTest, RangeContainment) {
    struct Case {
        IntRange a;
        IntRange b;
        bool aInsideB;
        bool aContainsB;
    };
    // Comparing ends is not enough for inverted ranges. For {5, 2} in {0, 10}, 5 >= 0 and 2 <= 10
    // both hold, yet the answer must be false, so validity has to be checked as well. Identical
    // inverted ranges do not contain each other either.
    const Case cases[] = {
        {{2, 5}, {0, 10}, true, false},
        {{0, 10}, {2, 5}, false, true},
        {{0, 10}, {0, 10}, true, true},    // equal ends count on both sides
        {{0, 5}, {0, 10}, true, false},    // shared lower end
        {{5, 10}, {0, 10}, true, false},   // shared upper end
        {{3, 3}, {0, 10}, true, false},    // a point
        {{-1, 5}, {0, 10}, false, false},  // overlaps the lower end
        {{5, 11}, {0, 10}, false, false},  // overlaps the upper end
        {{20, 30}, {0, 10}, false, false}, // disjoint
        {{5, 2}, {0, 10}, false, false},   // a inverted, though both its ends lie in b
        {{0, 10}, {5, 2}, false, false},   // b inverted, though both its ends lie in a
        {{5, 2}, {5, 2}, false, false},    // both inverted
        {{5, 2}, {2, 5}, false, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.a.IsInsideRange(c.b), c.aInsideB) << "case " << i << ": " << c.a.ToString() << " inside "
                                                      << c.b.ToString();
        EXPECT_EQ(c.a.ContainsRange(c.b), c.aContainsB) << "case " << i << ": " << c.a.ToString() << " contains "
                                                        << c.b.ToString();
        // The two are the same relation seen from either side.
        EXPECT_EQ(c.a.IsInsideRange(c.b), c.b.ContainsRange(c.a)) << "case " << i;
    }
}

TEST(RangeTest, FloatContainmentAtTheEdges) {
    const FloatRange outer{0.0f, 1.0f};
    EXPECT_TRUE((FloatRange{0.0f, 1.0f}.IsInsideRange(outer)));
    // The literal rounds to the next float above 1, so containment has no tolerance: a single step
    // outside already fails.
    EXPECT_FALSE((FloatRange{0.0f, 1.0000001f}.IsInsideRange(outer)));
    EXPECT_FALSE((FloatRange{-0.0000001f, 0.5f}.IsInsideRange(outer)));
}

TEST(RangeTest, TextForm) {
    struct Case {
        FloatRange range;
        const char* expected;
    };
    // Floats use the shortest digits that read back to the same value: 0.1 stays 0.1, while a
    // third needs 0.33333334. Whole numbers have no decimal point, and 16777216 is not put into
    // exponent form. The inverted rows show that the ends are printed in stored order.
    const Case cases[] = {
        {{1.5f, 2.0f}, "[1.5; 2]"},
        {{0.1f, -3.0f}, "[0.1; -3]"},
        {{0.0f, 100.0f}, "[0; 100]"},
        {{1.0f / 3.0f, 0.7f}, "[0.33333334; 0.7]"},
        {{-0.25f, 16777216.0f}, "[-0.25; 16777216]"},
        {{123.456f, 0.001f}, "[123.456; 0.001]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.range.ToString(), c.expected);
    }
    EXPECT_EQ((IntRange{-5, 10}.ToString()), "[-5; 10]");
    // The full 32-bit limits must print exactly; going through float on the way would round the
    // upper one to 2147483648.
    EXPECT_EQ((IntRange{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}.ToString()),
              "[-2147483648; 2147483647]");
}

}  // namespace
}  // namespace Engine
