#pragma once

#include <string>
#include <vector>

#include "autoplay/SubLevelResult.h"

namespace Game {

// What an autoplay run did, kept small however long it runs: how many sub-levels ended each way, the
// names of the first few that were skipped or completed by themselves, the levels finished, and why
// the run stopped early if it did. Each sub-level's own outcome is told as it is known (see
// AutoplayBot::OnResult), not kept here.
class AutoplayReport {
public:
    // Sub-levels named in the summary for each outcome that is not a win by play; the rest are counted.
    static constexpr std::size_t kNamedPerOutcome = 10;

    void Add(const SubLevelResult& result);
    void CountLevel() { ++m_levels; }
    void Abort(std::string why) { m_aborted = std::move(why); }

    int levelsPlayed() const { return m_levels; }
    int subLevelCount() const { return m_wonByPlay + m_completedByItself + m_skipped; }
    int wonByPlayCount() const { return m_wonByPlay; }
    int completedByItselfCount() const { return m_completedByItself; }
    int skippedCount() const { return m_skipped; }
    const std::string& aborted() const { return m_aborted; }
    // The run passes: at least one sub-level came up, none was skipped (so every one that takes input
    // was won by touch) and the run was not cut short.
    bool Passed() const;

    // "Autoplay: level 2, sub-level 1 'pack' (TaskGroupLevel): won by play, 3.42 s"; a skip names why.
    static std::string Line(const SubLevelResult& result);
    // "Autoplay summary: 2 levels, 3 sub-levels, 3 won by play, 0 completed by itself, 0 skipped", then
    // which were skipped and which completed by themselves, and why the run stopped early, if it did.
    std::string Summary() const;

private:
    struct Named {
        std::vector<std::string> names;  // the first kNamedPerOutcome
        int more = 0;                    // those not named
    };
    static void Note(Named& list, std::string name);
    static std::string Listed(const Named& list);

    int m_wonByPlay = 0;
    int m_completedByItself = 0;
    int m_skipped = 0;
    Named m_skippedNames;
    Named m_completedByItselfNames;
    int m_levels = 0;
    std::string m_aborted;
};

}  // namespace Game
