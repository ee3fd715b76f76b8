#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameServices.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/AutoplayReport.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/prefs/IPrefs.h"
#include "engine/reflect/ContentError.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelsConfig.h"
#include "support/ShippedCatalogue.h"
#include "support/ShippedGameFixture.h"
#include "support/RunOddjobs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests::AutoplayScenario {
namespace {

// The shipped game, headless, played by the built-in bot in this process: the runner a scenario drives
// and reads the per-sub-level results from.
class AutoplayScenarioTest : public ShippedGameFixture {
protected:
    void TearDown() override {
        // The bot was built on the running app and its container, so it has to go before the base
        // class takes those down.
        bot.reset();
        ShippedGameFixture::TearDown();
    }

    // The game over `contentDir`, with a bot to play its first `levels` levels; no frame has run yet.
    void StartGame(int levels, const std::string& contentDir = ODDJOBS_CONTENT_DIR, Game::BootSettings settings = {}) {
        StartServices(settings, contentDir);
        if (HasFatalFailure()) return;
        Game::AutoplayBot::Options options;
        options.levels = levels;
        bot = std::make_unique<Game::AutoplayBot>(*app, services->project().container(), options);
        bot->OnResult([this](const Game::SubLevelResult& result) { played.push_back(result); });
    }

    std::unique_ptr<Game::AutoplayBot> bot;
    std::vector<Game::SubLevelResult> played;  // as the bot told them
};

// A new player's first three levels: the cleaning chores, each won by touch, and the progress saved.
TEST_F(AutoplayScenarioTest, TheBotPlaysTheShippedLevelsByTouchAndStopsAtTheLastCompletePanel) {
    StartGame(3);
    if (HasFatalFailure()) return;
    const std::uint64_t frames = bot->Play(60 * 180);
    ASSERT_TRUE(bot->finished()) << "after " << frames << " frames\n" << LogText();

    const Game::AutoplayReport& report = bot->report();
    EXPECT_TRUE(report.Passed()) << report.Summary();
    EXPECT_EQ(report.wonByPlayCount(), 6) << report.Summary();
    EXPECT_EQ(report.levelsPlayed(), 3);
    struct Expected {
        int level, index;
        const char* id;
        const char* kind;
    };
    const std::vector<Expected> expected = {
        {1, 0, "kitchen_floor", "DrawingLevel"}, {1, 1, "table_spill", "DrawingLevel"},
        {2, 0, "dirty_window", "DrawingLevel"},  {2, 1, "steamy_mirror", "DrawingLevel"},
        {3, 0, "garden_wall", "DrawingLevel"},   {3, 1, "front_door", "DrawingLevel"}};
    ASSERT_EQ(played.size(), expected.size()) << report.Summary();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Game::SubLevelResult& r = played[i];
        SCOPED_TRACE(Game::AutoplayReport::Line(r));
        EXPECT_EQ(r.levelNumber, expected[i].level);
        EXPECT_EQ(r.subLevelIndex, expected[i].index);
        EXPECT_EQ(r.subLevelId, expected[i].id);
        EXPECT_EQ(r.kind, expected[i].kind);
        EXPECT_TRUE(r.wonByPlay());
        EXPECT_GT(r.seconds, 0.0);
    }

    // The third level's win is saved before its complete panel shows, and the bot stops there.
    EXPECT_EQ(LevelIndex(), 3);
    const std::string saved = services->prefs().GetString("Zarvo.Meta.GameCore.DataModel");
    EXPECT_EQ(nlohmann::json::parse(saved).at("CurrentLevelIndex").at("Value"), 3) << saved;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << LogText();
}

// Every level the catalogue lists, once through: each of its sub-levels is won by touch. A sub-level
// that wins without the finger pressing on it (a placeholder that completes by itself) fails here.
TEST_F(AutoplayScenarioTest, EveryShippedLevelIsWonByPlay) {
    const std::vector<std::string> subLevels = ShippedSubLevelIds();
    const int levels = static_cast<int>(ShippedLevelIds().size());
    StartGame(levels);
    if (HasFatalFailure()) return;
    const std::uint64_t frames = bot->Play(60 * 60 * 30);
    ASSERT_TRUE(bot->finished()) << "after " << frames << " frames\n" << LogText();

    const Game::AutoplayReport& report = bot->report();
    EXPECT_TRUE(report.Passed()) << report.Summary();
    EXPECT_EQ(report.completedByItselfCount(), 0) << report.Summary();
    EXPECT_EQ(report.wonByPlayCount(), static_cast<int>(subLevels.size())) << report.Summary();
    EXPECT_EQ(report.levelsPlayed(), levels);
    ASSERT_EQ(played.size(), subLevels.size()) << report.Summary();
    for (std::size_t i = 0; i < subLevels.size(); ++i) {
        EXPECT_EQ(played[i].subLevelId, subLevels[i]);
        EXPECT_EQ(played[i].outcome, Game::SubLevelResult::Outcome::WonByPlay) << Game::AutoplayReport::Line(played[i]);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
}

// Past the authored list the catalogue repeats levels; the bot names their sub-levels as the flow
// plays them, and the repeated ones are real chores won by touch.
TEST_F(AutoplayScenarioTest, RepeatedLevelsPastTheCatalogueAreNamedAndWonByPlay) {
    const int pastTheEnd = static_cast<int>(ShippedLevelIds().size());
    Game::BootSettings settings;
    settings.startLevel = pastTheEnd + 1;
    StartGame(2, ODDJOBS_CONTENT_DIR, settings);
    if (HasFatalFailure()) return;
    bot->Play(60 * 60 * 4);
    ASSERT_TRUE(bot->finished()) << LogText();

    std::vector<std::pair<int, std::string>> expected;  // level number, sub-level id
    for (const int index : {pastTheEnd, pastTheEnd + 1}) {
        for (const auto& subLevel : config->LevelsConfig().GetLevelConfig(index).SubLevels) {
            expected.emplace_back(index + 1, subLevel.SubLevelId);
        }
    }
    const Game::AutoplayReport& report = bot->report();
    EXPECT_TRUE(report.Passed()) << report.Summary();
    ASSERT_EQ(played.size(), expected.size()) << report.Summary();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(Game::AutoplayReport::Line(played[i]));
        EXPECT_EQ(played[i].levelNumber, expected[i].first);
        EXPECT_EQ(played[i].subLevelId, expected[i].second);
        EXPECT_TRUE(played[i].wonByPlay());
    }
}

TEST_F(AutoplayScenarioTest, AKindTheBotCannotPlayIsSkippedWithTheDebugWinAndTheRunGoesOn) {
    // The shipped content, with the table's chore turned into a kind no player knows.
    PrefsTests::TempDir copy;
    std::filesystem::copy(ODDJOBS_CONTENT_DIR, copy.path(), std::filesystem::copy_options::recursive);
    std::ofstream(copy.path() / "prefabs/Levels/Cleaning/TableSpill.prefab.json")
        << R"({"name": "Unknown", "components": [{"type": "LevelPlayTests.TestLevel", "m_levelTask": "?"}]})";
    StartGame(2, copy.path().string());
    if (HasFatalFailure()) return;
    bot->Play(60 * 180);
    ASSERT_TRUE(bot->finished()) << LogText();

    const Game::AutoplayReport& report = bot->report();
    ASSERT_EQ(played.size(), 4u) << report.Summary();
    EXPECT_TRUE(played[0].wonByPlay());
    const Game::SubLevelResult& skipped = played[1];
    EXPECT_EQ(skipped.subLevelId, "table_spill");
    EXPECT_EQ(skipped.kind, "LevelPlayTests.TestLevel");
    EXPECT_FALSE(skipped.wonByPlay());
    EXPECT_EQ(skipped.reason, "no player for this kind");
    EXPECT_TRUE(played[2].wonByPlay()) << "the flow went on to the next level";
    EXPECT_TRUE(played[3].wonByPlay());
    EXPECT_EQ(report.levelsPlayed(), 2);
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(report.Summary(), "Autoplay summary: 2 levels, 4 sub-levels, 3 won by play, 0 completed by itself, 1 skipped; skipped: level 1, "
                                "sub-level 2 'table_spill' (LevelPlayTests.TestLevel)");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
}

// The lines the program printed that start with "Autoplay".
std::vector<std::string> AutoplayLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // With the start position 0, rfind can match only at the beginning of the line, so a line
        // that mentions the word further on is left out.
        if (line.rfind("Autoplay", 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST(AutoplayCommandLineTest, AutoplayLevelsPrintsALinePerSubLevelAndASummaryAndExitsByTheOutcome) {
    PrefsTests::TempDir data;
    const std::string base = "--headless --no-splash --data-dir '" + data.path().string() + "' --autoplay ";
    const RunResult played = RunOddjobs(base + "--levels 2", "2>/dev/null");
    EXPECT_EQ(played.status, 0) << played.output;
    const std::vector<std::string> lines = AutoplayLines(played.output);
    ASSERT_EQ(lines.size(), 5u) << played.output;
    EXPECT_EQ(lines[0].rfind("Autoplay: level 1, sub-level 1 'kitchen_floor' (DrawingLevel): won by play, ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Autoplay: level 1, sub-level 2 'table_spill' (DrawingLevel): won by play, ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Autoplay: level 2, sub-level 1 'dirty_window' (DrawingLevel): won by play, ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("Autoplay: level 2, sub-level 2 'steamy_mirror' (DrawingLevel): won by play, ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "Autoplay summary: 2 levels, 4 sub-levels, 4 won by play, 0 completed by itself, 0 skipped");

    // The saved progress carries on: the next run starts at level 3.
    const RunResult next = RunOddjobs(base + "--levels 1", "2>/dev/null");
    EXPECT_EQ(next.status, 0) << next.output;
    ASSERT_FALSE(AutoplayLines(next.output).empty()) << next.output;
    EXPECT_EQ(AutoplayLines(next.output)[0].rfind("Autoplay: level 3, sub-level 1 'garden_wall'", 0), 0u) << next.output;

    // Levels not all played is a failure, and says why.
    const RunResult cut = RunOddjobs(base + "--level 1 --levels 2 --frames 120", "2>/dev/null");
    EXPECT_EQ(cut.status, 7) << cut.output;
    ASSERT_FALSE(AutoplayLines(cut.output).empty()) << cut.output;
    EXPECT_NE(AutoplayLines(cut.output).back().find("stopped early: the frame limit came first"), std::string::npos)
        << cut.output;

    const RunResult alone = RunOddjobs("--headless --levels 2");
    EXPECT_NE(alone.status, 0);
    EXPECT_NE(alone.output.find("--autoplay"), std::string::npos) << alone.output;
}

}  // namespace
}  // namespace Tests::AutoplayScenario
