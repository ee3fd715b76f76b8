/*
 * Checks the text and the verdict of the autoplay report, using made-up results instead of a
 * played game. Results go in through Add, finished levels are counted separately through
 * CountLevel, and Abort marks a run that was cut short. Summary and AllWonByPlay then draw on all
 * three.
 */
#include <gtest/gtest.h>

#include <string>

#include "autoplay/AutoplayReport.h"

namespace {

// The index counts from 0, while the report prints it from 1. A lost result is always given the
// Skipped outcome, and the reason matters for those.
Game::SubLevelResult Result(int level, int index, const char* id, const char* kind, bool won, double seconds,
                            const char* reason = "") {
    Game::SubLevelResult r;
    r.levelNumber = level;
    r.subLevelIndex = index;
    r.subLevelId = id;
    r.kind = kind;
    r.outcome = won ? Game::SubLevelResult::Outcome::WonByPlay : Game::SubLevelResult::Outcome::Skipped;
    r.seconds = seconds;
    r.reason = reason;
    return r;
}

TEST(AutoplayReportTest, LinesNameTheSubLevelItsKindTheOutcomeAndTheGameTime) {
    // Index 1 comes out as sub-level 2, and 3.416 s is rounded to 3.42.
    EXPECT_EQ(Game::AutoplayReport::Line(Result(2, 1, "pack", "TaskGroupLevel", true, 3.416)),
              "Autoplay: level 2, sub-level 2 'pack' (TaskGroupLevel): won by play, 3.42 s");
    EXPECT_EQ(Game::AutoplayReport::Line(Result(4, 0, "nails", "NailLevel", false, 0.5, "no player for this kind")),
              "Autoplay: level 4, sub-level 1 'nails' (NailLevel): skipped (no player for this kind), 0.50 s");
}

TEST(AutoplayReportTest, TheSummaryCountsAndNamesTheSkipsAndOnlyAFullyPlayedRunCountsAsWon) {
    Game::AutoplayReport report;
    EXPECT_FALSE(report.AllWonByPlay()) << "nothing played is not a success";
    report.Add(Result(1, 0, "wash", "DrawingLevel", true, 12.0));
    report.CountLevel();
    EXPECT_TRUE(report.AllWonByPlay());
    EXPECT_EQ(report.Summary(), "Autoplay summary: 1 level, 1 sub-level, 1 won by play, 0 skipped");

    report.Add(Result(2, 0, "sort", "SortLevel", false, 0.5, "no player for this kind"));
    report.Add(Result(2, 1, "pack", "TaskGroupLevel", false, 180.0, "not won within 180 s"));
    // Called once for the two results of level 2, which is why the summary says 2 levels but 3
    // sub-levels.
    report.CountLevel();
    EXPECT_FALSE(report.AllWonByPlay());
    EXPECT_EQ(report.skippedCount(), 2);
    EXPECT_EQ(report.Summary(), "Autoplay summary: 2 levels, 3 sub-levels, 1 won by play, 2 skipped; skipped: level 2, "
                                "sub-level 1 'sort' (SortLevel), level 2, sub-level 2 'pack' (TaskGroupLevel)");

    Game::AutoplayReport cut;
    cut.Add(Result(1, 0, "wash", "DrawingLevel", true, 12.0));
    // CountLevel was not called, so the summary shows 0 levels beside 1 sub-level. Its single
    // result was won, so it is the abort that turns the verdict to false.
    cut.Abort("the frame limit came first");
    EXPECT_FALSE(cut.AllWonByPlay());
    EXPECT_EQ(cut.Summary(), "Autoplay summary: 0 levels, 1 sub-level, 1 won by play, 0 skipped; stopped early: the "
                             "frame limit came first");
}

}  // namespace
