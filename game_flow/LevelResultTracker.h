#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game_flow/LevelResultSummary.h"

namespace Engine {
class DiContainer;
}

namespace Game {

class ILevelResult;

// Keeps what the end-of-level screen tells about the level being played: the failed attempts and each
// won sub-level's grade. The flow reports fails and wins as they happen and takes the summary when the
// level is complete, which starts the next level's count.
//
// A sub-level's grade is its score when the mechanic gave one (1..100), else 100, divided by one plus
// the attempts it took to win it, so a level won without a slip reads 100 %.
class LevelResultTracker {
public:
    static constexpr std::int32_t kAllStars = 3;

    LevelResultTracker() = default;
    ~LevelResultTracker();
    LevelResultTracker(const LevelResultTracker&) = delete;
    LevelResultTracker& operator=(const LevelResultTracker&) = delete;

    // Follows the flow hub's sub-level fails and wins.
    void Inject(Engine::DiContainer& container);

    // A sub-level's score, told before its win is reported (<= 0: a plain win).
    void ReportScore(int score) { m_pendingScore = score; }
    void OnSubLevelFailed();
    void OnSubLevelWon();

    std::int32_t FailsCount() const { return m_failsCount; }

    // 3 stars without a failed attempt, 2 with one, else 1; accuracy as above; the count starts over.
    LevelResultSummary TakeSummary(std::int32_t completedLevelIndex, std::int32_t coinReward);

private:
    std::shared_ptr<ILevelResult> m_levelResult;
    std::int32_t m_failsCount = 0;
    std::int32_t m_subLevelFails = 0;
    int m_pendingScore = 0;
    std::vector<float> m_grades;
};

}  // namespace Game
