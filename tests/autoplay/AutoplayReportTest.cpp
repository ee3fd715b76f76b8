/*
 * Checks the wording and the pass rule of AutoplayReport on results made by hand, with no game
 * running. Result fills one record, Line turns a record into text, and Add, CountLevel and Abort
 * feed a report that is then asked for Passed and Summary. Sub-levels and levels are counted
 * apart: Add counts the first and CountLevel the second, so a run cut off inside a level shows 0
 * levels and 1 sub-level. The last test feeds 200000 results to see that the summary stays short.
 */
#include <gtest/gtest.h>

#include <string>

#include "autoplay/AutoplayReport.h"

namespace {

using Outcome = Game::SubLevelResult::Outcome;

// The sub-level index counts from 0 but is printed from 1, while the level number is printed as it
// stands: level 2 with index 1 reads "level 2, sub-level 2".
Game::SubLevelResult Result(int level, int index, const char* id, const char* kind, Outcome outcome, double seconds,
                            const char* reason = "") {
    Game::SubLevelResult r;
    r.levelNumber = level;
    r.subLevelIndex = index;
    r.subLevelId = id;
    r.kind = kind;
    r.outcome = outcome;
    r.seconds = seconds;
    r.reason = reason;
    return r;
}

TEST(AutoplayReportTest, LinesNameTheSubLevelItsKindTheOutcomeAndTheGameTime) {
    // Seconds are rounded to two decimals: 3.416 prints as 3.42.
    EXPECT_EQ(Game::AutoplayReport::Line(Result(2, 1, "pack", "TaskGroupLevel", Outcome::WonByPlay, 3.416)),
              "Autoplay: level 2, sub-level 2 'pack' (TaskGroupLevel): won by play, 3.42 s");
    EXPECT_EQ(Game::AutoplayReport::Line(Result(3, 0, "breath", "AutoCompleteLevel", Outcome::CompletedByItself, 0.02)),
              "Autoplay: level 3, sub-level 1 'breath' (AutoCompleteLevel): completed by itself, 0.02 s");
    // A skipped result carries its reason in brackets, ahead of the time.
    EXPECT_EQ(Game::AutoplayReport::Line(Result(4, 0, "nails", "NailLevel", Outcome::Skipped, 0.5, "no player for this kind")),
              "Autoplay: level 4, sub-level 1 'nails' (NailLevel): skipped (no player for this kind), 0.50 s");
}

TEST(AutoplayReportTest, TheSummaryCountsEachOutcomeAndOnlyARunWithNoSkipPasses) {
    Game::AutoplayReport report;
    EXPECT_FALSE(report.Passed()) << "nothing played is not a success";
    report.Add(Result(1, 0, "wash", "DrawingLevel", Outcome::WonByPlay, 12.0));
    report.CountLevel();
    EXPECT_TRUE(report.Passed());
    // A count of one takes the singular, "1 level", and the other counts take the plural, as "2
    // levels" below.
    EXPECT_EQ(report.Summary(), "Autoplay summary: 1 level, 1 sub-level, 1 won by play, 0 completed by itself, 0 skipped");

    // A sub-level that takes no input does not fail the run, but it is not counted as won by play.
    report.Add(Result(2, 0, "breath", "AutoCompleteLevel", Outcome::CompletedByItself, 0.02));
    EXPECT_TRUE(report.Passed());
    EXPECT_EQ(report.wonByPlayCount(), 1);
    EXPECT_EQ(report.completedByItselfCount(), 1);

    report.Add(Result(2, 1, "sort", "SortLevel", Outcome::Skipped, 0.5, "no player for this kind"));
    report.Add(Result(2, 2, "pack", "TaskGroupLevel", Outcome::Skipped, 180.0, "not won within 180 s"));
    report.CountLevel();
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(report.skippedCount(), 2);
    // Skips are listed before the sub-levels that completed by themselves, although 'breath' was
    // added ahead of both skips. Within a list the order is that of adding.
    EXPECT_EQ(report.Summary(),
              "Autoplay summary: 2 levels, 4 sub-levels, 1 won by play, 1 completed by itself, 2 skipped; skipped: level 2, "
              "sub-level 2 'sort' (SortLevel), level 2, sub-level 3 'pack' (TaskGroupLevel); completed by itself: level 2, "
              "sub-level 1 'breath' (AutoCompleteLevel)");

    Game::AutoplayReport cut;
    cut.Add(Result(1, 0, "wash", "DrawingLevel", Outcome::WonByPlay, 12.0));
    // The single sub-level was won and nothing was skipped, so it is the abort alone that makes
    // this report fail.
    cut.Abort("the frame limit came first");
    EXPECT_FALSE(cut.Passed());
    EXPECT_EQ(cut.Summary(), "Autoplay summary: 0 levels, 1 sub-level, 1 won by play, 0 completed by itself, 0 skipped; "
                             "stopped early: the frame limit came first");
}

// A bot left to play for days keeps counts, not every sub-level: the summary names the first few of
// each outcome that is not a win and counts the rest.
TEST(AutoplayReportTest, ALongRunKeepsABoundedSummary) {
    Game::AutoplayReport report;
    // The length of a summary with one skip serves as the yardstick, so the bound below follows
    // the wording instead of a fixed number of characters.
    const std::size_t oneSkip = [] {
        Game::AutoplayReport single;
        single.Add(Result(1, 0, "sort", "SortLevel", Outcome::Skipped, 0.5, "no player for this kind"));
        return single.Summary().size();
    }();
    for (int level = 1; level <= 100000; ++level) {
        report.Add(Result(level, 0, "wash", "DrawingLevel", Outcome::WonByPlay, 12.0));
        report.Add(Result(level, 1, "sort", "SortLevel", Outcome::Skipped, 0.5, "no player for this kind"));
        report.CountLevel();
    }
    EXPECT_EQ(report.subLevelCount(), 200000);
    EXPECT_EQ(report.wonByPlayCount(), 100000);
    EXPECT_EQ(report.skippedCount(), 100000);
    const std::string summary = report.Summary();
    // One named sub-level takes less room than a whole one-skip summary. The named ones plus one
    // more such length for the counts therefore fit, while naming all 100000 skips would be far
    // over.
    EXPECT_LT(summary.size(), oneSkip * (Game::AutoplayReport::kNamedPerOutcome + 1)) << summary;
    // Each level has one skip, so the first ten named are those of levels 1 to 10, and 100000 - 10
    // = 99990 are left to count.
    EXPECT_NE(summary.find("level 10, sub-level 2 'sort' (SortLevel) and 99990 more"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("level 11,"), std::string::npos) << summary;
}

}  // namespace
