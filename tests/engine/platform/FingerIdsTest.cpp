#include <gtest/gtest.h>

#include "engine/platform/FingerIds.h"

TEST(FingerIds, EachFingerDownHasTheLowestFreeIdFromOne) {
    Engine::FingerIds ids;
    EXPECT_EQ(ids.Press(7, 9000000001), 1);
    EXPECT_EQ(ids.Press(7, 9000000002), 2);
    EXPECT_EQ(ids.Press(8, 9000000001), 3);  // the same finger number on another device is another finger
    EXPECT_EQ(ids.Press(7, 9000000001), 1);  // a repeated press keeps its id
    EXPECT_EQ(ids.Find(7, 9000000002), 2);
    EXPECT_EQ(ids.Release(7, 9000000001), 1);
    EXPECT_EQ(ids.Find(7, 9000000001), std::nullopt);
    EXPECT_EQ(ids.Release(7, 9000000001), std::nullopt);
    EXPECT_EQ(ids.Press(7, -5), 1);  // the freed id is taken again
    EXPECT_EQ(ids.count(), 3u);

    ids.Clear();
    EXPECT_EQ(ids.Find(7, 9000000002), std::nullopt);
    EXPECT_EQ(ids.Release(8, 9000000001), std::nullopt);
    EXPECT_EQ(ids.Press(8, 1), 1);
}
