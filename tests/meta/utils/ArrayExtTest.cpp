/*
 * Checks that ArrayExt copies exact subranges, refuses ranges that do not fit, and shuffles
 * reproducibly from a seed, with either a given generator or the shared one.
 */
#include "meta/utils/ArrayExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Zarvo::Meta::Core::ArrayExt;

TEST(ArrayExtTest, SubArrayCopiesTheRange) {
    const std::vector<int> data{1, 2, 3, 4, 5};
    EXPECT_EQ(ArrayExt::SubArray(data, 1, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ArrayExt::SubArray(data, 0, 5), data);
    // An empty range may start one past the last element, since 5 + 0 does not exceed the size 5.
    EXPECT_TRUE(ArrayExt::SubArray(data, 5, 0).empty());
}

TEST(ArrayExtTest, SubArrayRefusesARangeOutsideTheArray) {
    const std::vector<int> data{1, 2, 3};
    // Two elements from index 2 would end at 4, past the size 3. Catching by hand lets the test
    // read the message as well.
    try {
        (void)ArrayExt::SubArray(data, 2, 2);
        FAIL() << "an overlong range was accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "ArrayExt::SubArray: 2 elements from index 2 do not fit an array of 3");
    }
    EXPECT_THROW((void)ArrayExt::SubArray(data, -1, 1), std::out_of_range);
    EXPECT_THROW((void)ArrayExt::SubArray(data, 0, -1), std::out_of_range);
}

TEST(ArrayExtTest, ShuffleIsAPermutationThatReplaysWithTheSeed) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) names.push_back("n" + std::to_string(i));

    // Two generators with one seed are needed, because a generator that was already drawn from
    // would continue its sequence, not repeat it.
    Engine::Random first(42);
    Engine::Random again(42);
    const std::vector<std::string> shuffled = ArrayExt::Shuffle(names, first);
    EXPECT_EQ(ArrayExt::Shuffle(names, again), shuffled);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), names.begin(), names.end()));

    // Different seeds give different orders, and not just the input order.
    std::set<std::vector<std::string>> orders;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        Engine::Random random(seed);
        orders.insert(ArrayExt::Shuffle(names, random));
    }
    // A set drops duplicates, so five entries mean that the five seeds gave five distinct orders.
    EXPECT_EQ(orders.size(), 5u);
    EXPECT_EQ(orders.count(names), 0u);
}

TEST(ArrayExtTest, ShuffleWithoutAGeneratorDrawsFromTheSharedOne) {
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8};
    Engine::Random::Shared().Seed(7);
    const std::vector<int> shuffled = ArrayExt::Shuffle(numbers);
    // The shared generator outlives this test, so it is left with a fixed seed.
    Engine::Random::Shared().Seed(0);
    Engine::Random sameSeed(7);
    EXPECT_EQ(shuffled, ArrayExt::Shuffle(numbers, sameSeed));
    EXPECT_TRUE(ArrayExt::Shuffle(std::vector<int>{}).empty());
}

}  // namespace
