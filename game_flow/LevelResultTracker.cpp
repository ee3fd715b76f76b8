/*
 * Gathers the fails and wins of one level and turns them into its summary. Fails add up until a
 * win closes the sub-level with one grade, and taking the summary clears the counts and grades for
 * the next level.
 */
#include "game_flow/LevelResultTracker.h"

#include <algorithm>
#include <numeric>

#include "engine/di/DiContainer.h"
#include "game_flow/ILevelResult.h"

namespace Game {

void LevelResultTracker::Inject(Engine::DiContainer& container) {
    m_levelResult = container.Resolve<ILevelResult>();
    m_levelResult->OnLevelFailEvent().Add(this, &LevelResultTracker::OnSubLevelFailed);
    m_levelResult->OnLevelCompleteEvent().Add(this, &LevelResultTracker::OnSubLevelWon);
}

LevelResultTracker::~LevelResultTracker() {
    // Null when Inject never ran, so there is nothing to unsubscribe.
    if (!m_levelResult) return;
    m_levelResult->OnLevelFailEvent().Remove(this, &LevelResultTracker::OnSubLevelFailed);
    m_levelResult->OnLevelCompleteEvent().Remove(this, &LevelResultTracker::OnSubLevelWon);
}

void LevelResultTracker::OnSubLevelFailed() {
    ++m_failsCount;
    ++m_subLevelFails;
}

void LevelResultTracker::OnSubLevelWon() {
    const float score = m_pendingScore > 0 ? static_cast<float>(std::min(m_pendingScore, 100)) : 100.0f;
    // A score of 80 after one fail gives 80 / 2 = 40; a score of 150 is capped at 100 first.
    m_grades.push_back(score / static_cast<float>(1 + m_subLevelFails));
    m_subLevelFails = 0;
    m_pendingScore = 0;
}

LevelResultSummary LevelResultTracker::TakeSummary(std::int32_t completedLevelIndex, std::int32_t coinReward) {
    LevelResultSummary summary;
    summary.AllStarsCount = kAllStars;
    summary.StarsCount = m_failsCount == 0 ? 3 : m_failsCount == 1 ? 2 : 1;
    // Grades of 100 and 50 give 75. The empty case also keeps the division away from zero.
    summary.Accuracy = m_grades.empty() ? 100.0f
                                        : std::accumulate(m_grades.begin(), m_grades.end(), 0.0f) /
                                              static_cast<float>(m_grades.size());
    summary.CoinReward = std::max(0, coinReward);
    summary.CompletedLevelIndex = completedLevelIndex;
    m_failsCount = 0;
    m_subLevelFails = 0;
    m_pendingScore = 0;
    m_grades.clear();
    return summary;
}

}  // namespace Game
