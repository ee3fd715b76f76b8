#pragma once

#include <cstdint>

namespace Game {

// How a level went, for the end-of-level screen.
struct LevelResultSummary {
    std::int32_t StarsCount = 3;
    std::int32_t AllStarsCount = 3;
    // 0..100: the mean grade of the level's sub-levels.
    float Accuracy = 100.0f;
    std::int32_t CoinReward = 0;
    // 0-based index of the level just completed.
    std::int32_t CompletedLevelIndex = 0;
};

}  // namespace Game
