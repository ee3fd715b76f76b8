#pragma once

#include <string>
#include <vector>

#include "autoplay/SubLevelResult.h"

namespace Game {

// What an autoplay run did: each sub-level's outcome in the order played, the levels finished, and
// why the run stopped early if it did.
class AutoplayReport {
public:
    void Add(SubLevelResult result) { m_results.push_back(std::move(result)); }
    void CountLevel() { ++m_levels; }
    void Abort(std::string why) { m_aborted = std::move(why); }

    const std::vector<SubLevelResult>& results() const { return m_results; }
    int levelsPlayed() const { return m_levels; }
    int skippedCount() const;
    const std::string& aborted() const { return m_aborted; }
    // At least one sub-level was played, every one was won by play, and the run was not cut short.
    bool AllWonByPlay() const;

    // "Autoplay: level 2, sub-level 1 'pack' (TaskGroupLevel): won by play, 3.42 s"; a skip names why.
    static std::string Line(const SubLevelResult& result);
    // "Autoplay summary: 2 levels, 3 sub-levels, 3 won by play, 0 skipped", then what was skipped and
    // why the run stopped early, if it did.
    std::string Summary() const;

private:
    std::vector<SubLevelResult> m_results;
    int m_levels = 0;
    std::string m_aborted;
};

}  // namespace Game
