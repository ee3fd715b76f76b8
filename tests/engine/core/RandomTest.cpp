/*
 * Tests the seeded random generator in two ways: exact comparisons for repeatable sequences, and
 * counts over many draws for range and evenness. Each generator is given a fixed seed before it is
 * used, so a run repeats the same draws and the statistical bounds cannot fail by chance now and
 * then. Changing the generator or the way draws are mapped can therefore move both the pinned
 * values and the counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace Engine {
namespace {

// A mixed run through every kind of draw, so equal seeds are checked to agree on all of them.
std::vector<float> Draws(Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        // Draws advance the generator, so the order and kind of calls in this loop are part of the
        // sequence being compared.
        out.push_back(float(random.Range(-100, 100)));
        out.push_back(random.Range(-3.0f, 8.0f));
        out.push_back(random.Value());
        const Vector2 c = random.InsideUnitCircle();
        const Vector3 s = random.OnUnitSphere();
        out.insert(out.end(), {c.x, c.y, s.x, s.y, s.z});
        out.push_back(random.Chance(0.3f) ? 1.0f : 0.0f);
    }
    return out;
}

TEST(RandomTest, EqualSeedsGiveEqualSequences) {
    Random a(1234);
    Random b(1234);
    // Each call has a generator of its own, so the order in which the arguments are evaluated does
    // not matter.
    EXPECT_EQ(Draws(a), Draws(b));

    Random c(1235);
    Random d(1234);
    EXPECT_NE(Draws(c), Draws(d)) << "neighbouring seeds must not collide";

    Random e(99);
    const std::vector<float> first = Draws(e);
    e.Seed(99);
    EXPECT_EQ(Draws(e), first) << "Seed restarts the sequence";
}

// Pinned outputs: replays and saved runs depend on the sequence staying the same across compilers,
// standard libraries and platforms, so any change to the generator or the range mapping shows here.
TEST(RandomTest, SequenceIsPinned) {
    Random random(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(random.Range(0, 1000));
    }
    EXPECT_EQ(ints, (std::vector<int>{413, 969, 3, 539, 650, 594, 684, 522}));
    // These two continue from the state left by the eight integers above, so adding a draw earlier
    // would change them. The comparison is exact because a difference in the last bit already
    // breaks a replay.
    EXPECT_EQ(random.Value(), 0.830647528f);
    EXPECT_EQ(random.Range(-10.0f, 10.0f), 3.63678169f);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBound) {
    Random random(7);
    std::map<int, int> counts;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.Range(-2, 4);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 4);
        ++counts[value];
    }
    // A value that never came up has no entry in the map and would escape the loop below, so the
    // number of entries is checked first.
    ASSERT_EQ(counts.size(), 6u) << "every value from -2 to 3 comes up";
    for (const auto& [value, count] : counts) {
        // An even split is 1000 per value and the tolerance works out at 250, so 750 to 1250
        // passes.
        EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 4) << "value " << value << " is far off uniform";
    }
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(random.Range(5, 6), 5);
    }
}

TEST(RandomTest, IntegerRangeWithEmptyOrInvertedBoundsReturnsMin) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(-1, -10), -1);
    // The most extreme inversion: subtracting these bounds as int would overflow, so they have to
    // be compared first or handled in a wider type.
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, IntegerRangeCopesWithTheFullIntSpan) {
    Random random(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // With 32-bit int the span is 4294967295, which does not fit in an int; computing it as
        // signed would overflow.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random random(5);
    // Between two adjacent floats every draw must round to one end or the other, and both must occur.
    const float lo = 1.0f;
    const float hi = std::nextafter(1.0f, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        const float value = random.Range(lo, hi);
        ASSERT_TRUE(value == lo || value == hi) << value;
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 2u);

    for (int i = 0; i < 2000; ++i) {
        const float value = random.Range(-2.5f, 7.0f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 7.0f);
    }
    // Equal bounds leave a single possible result.
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, FloatRangeAcceptsSwappedBounds) {
    Random random(8);
    // Both trackers start beyond the opposite end of the range, so the first draw replaces them.
    float smallest = 10.0f;
    float largest = -10.0f;
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Range(4.0f, -4.0f);
        ASSERT_GE(value, -4.0f);
        ASSERT_LE(value, 4.0f);
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    // The outer 0.1 is 1/80 of the range, so about 25 of the 2000 draws should fall there at each
    // end.
    EXPECT_LT(smallest, -3.9f);
    EXPECT_GT(largest, 3.9f);
}

TEST(RandomTest, ValueIsUniformInTheUnitInterval) {
    Random random(21);
    std::array<int, 10> buckets{};
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        // Value may return exactly 1, which would give index 10, one past the last bucket; the min
        // puts it into bucket 9.
        ++buckets[std::min(9, int(value * 10.0f))];
    }
    for (int count : buckets) {
        EXPECT_NEAR(count, kDraws / 10, kDraws / 10 / 4);
    }
}

TEST(RandomTest, CircleAndSpherePoints) {
    Random random(13);
    int quadrants[4] = {};
    double sumX = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 c = random.InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        // Bit 0 is set for negative x and bit 1 for negative y, so (-, +) is 1 and (-, -) is 3.
        ++quadrants[(c.x < 0 ? 1 : 0) + (c.y < 0 ? 2 : 0)];

        const Vector3 inside = random.InsideUnitSphere();
        ASSERT_LE(inside.x * inside.x + inside.y * inside.y + inside.z * inside.z, 1.0f);

        const Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(std::sqrt(on.x * on.x + on.y * on.y + on.z * on.z), 1.0f, 1e-5f);
        sumX += on.x;
    }
    for (int count : quadrants) {
        // An even spread gives 500 per quadrant.
        EXPECT_GT(count, 400) << "points cover the whole disc";
    }
    // For uniform points the mean of x has a standard deviation of about 0.013 over 2000 samples,
    // so 0.05 is nearly four of them.
    EXPECT_NEAR(sumX / 2000.0, 0.0, 0.05) << "no side of the sphere is favoured";
}

TEST(RandomTest, Chance) {
    Random random(17);
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        // Probabilities of 0 or below never hit and 1 always does, even when the underlying draw
        // lands on an end of the interval.
        ASSERT_FALSE(random.Chance(0.0f));
        ASSERT_FALSE(random.Chance(-1.0f));
        ASSERT_TRUE(random.Chance(1.0f));
        hits += random.Chance(0.25f) ? 1 : 0;
    }
    // A quarter of 4000 is 1000 with a standard deviation of about 27, so 120 is a wide margin.
    EXPECT_NEAR(hits, 1000, 120);
}

TEST(RandomTest, ShuffleIsADeterministicUniformPermutation) {
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);

    Random a(2024);
    std::vector<int> shuffled = items;
    a.Shuffle(shuffled.begin(), shuffled.end());
    // Returning the original order would be a legal shuffle, but a rare one among 20 items, and
    // the fixed seed keeps the outcome the same each run.
    EXPECT_NE(shuffled, items);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, items) << "same elements, only reordered";

    Random b(2024);
    std::vector<int> again = items;
    b.Shuffle(again.begin(), again.end());
    EXPECT_EQ(again, shuffled);

    // All 6 orders of three items come up about equally often.
    Random random(1);
    std::map<std::array<int, 3>, int> orders;
    constexpr int kShuffles = 6000;
    for (int i = 0; i < kShuffles; ++i) {
        // Starts from the same order each round, so the counts describe a single shuffle and not a
        // chain of them.
        std::array<int, 3> three{0, 1, 2};
        random.Shuffle(three.begin(), three.end());
        ++orders[three];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_NEAR(count, kShuffles / 6, kShuffles / 6 / 4);
    }

    // With no items or one item there is nothing to swap, and the shuffle must not step outside
    // the range.
    std::vector<int> empty;
    random.Shuffle(empty.begin(), empty.end());
    std::vector<int> one{7};
    random.Shuffle(one.begin(), one.end());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(RandomTest, SharedGeneratorReplaysFromItsSeed) {
    Random& shared = Random::Shared();
    EXPECT_EQ(&shared, &Random::Shared());
    // Other code may already have drawn from the shared generator, so its position is unknown
    // until it is seeded. Afterwards it stays advanced for whoever uses it next.
    shared.Seed(555);
    Random fresh(555);
    EXPECT_EQ(Draws(shared), Draws(fresh));
}

}  // namespace
}  // namespace Engine
