#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "app/LaunchOptions.h"
#include "support/RunOddjobs.h"
#include "support/ShippedCatalogue.h"

namespace {

using Tests::RunOddjobs;
using Tests::RunResult;

std::string TempDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("oddjobs-test-" + std::string(name) + "-" +
                                                         std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

}  // namespace

TEST(OddjobsBinary, HeadlessRunsTheRequestedFramesAndExitsZero) {
    const std::string dataDir = TempDataDir("frames");
    const RunResult r = RunOddjobs("--headless --frames 120 --fps 30 --seed 7 --screen 720x1280 "
                                   "--safe-area 0,40,720,1200 --data-dir '" + dataDir + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("stopped after 120 frames"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    std::filesystem::remove_all(dataDir);
}

// Nobody at the screen (and no start menu to wait on): a sub-level that completes itself wins and the
// next one comes up, while one that waits for touches keeps waiting; the next run picks up from the
// saved progress.
TEST(OddjobsBinary, AHeadlessRunPlaysWhatNeedsNoPlayerAndTheNextRunGoesOn) {
    const std::string dataDir = TempDataDir("levels");
    // Level numbers of the test levels, wherever the catalogue puts them.
    const int offset = Tests::ShippedLevelIndex("first_wash");
    const std::string sortAndPack = std::to_string(offset + 2);
    const RunResult first = RunOddjobs("--headless --no-splash --no-menu --frames 600 --level " + sortAndPack +
                                       " --data-dir '" + dataDir + "'");
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("Level " + sortAndPack + ", sub-level 1: sort"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Level " + sortAndPack + ", sub-level 2: pack"), std::string::npos)
        << "the auto-complete sub-level won by itself:\n" << first.output;
    EXPECT_EQ(first.output.find("Level " + std::to_string(offset + 3) + ","), std::string::npos)
        << "the task group waits for a player:\n" << first.output;

    // Quit while the ninth test level (a repeat of night_shift) is being played.
    const std::string later = std::to_string(offset + 9);
    const RunResult jump =
        RunOddjobs("--headless --no-splash --no-menu --frames 30 --level " + later + " --data-dir '" + dataDir + "'");
    EXPECT_EQ(jump.status, 0) << jump.output;
    EXPECT_NE(jump.output.find("Starting at level " + later), std::string::npos) << jump.output;
    EXPECT_NE(jump.output.find("Level " + later + ", sub-level 1: sort"), std::string::npos) << jump.output;

    const RunResult next = RunOddjobs("--headless --no-splash --no-menu --frames 120 --data-dir '" + dataDir + "'");
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find("Level " + later + ", sub-level 1: sort"), std::string::npos)
        << "the level the last run was in, from its first sub-level:\n" << next.output;
    std::filesystem::remove_all(dataDir);
}

TEST(OddjobsBinary, WithoutADisplayItExplainsHowToRunHeadless) {
    const RunResult r = RunOddjobs("--frames 1 --data-dir '" + TempDataDir("nodisplay") + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(OddjobsBinary, UnusableContentIsReportedAndStopsTheGame) {
    const RunResult r = RunOddjobs("--headless --frames 5 --content-dir /nonexistent-oddjobs-content --data-dir '" +
                                   TempDataDir("content") + "'");
    EXPECT_EQ(r.status, 5) << r.output;
    EXPECT_NE(r.output.find("content/assets.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("cannot open the file"), std::string::npos) << r.output;
}

TEST(OddjobsBinary, HelpAndBadArguments) {
    const RunResult help = RunOddjobs("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--frames", "--fps", "--seed", "--data-dir"}) {
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    }
    const RunResult bad = RunOddjobs("--headless --fps 0");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.output.find("--fps"), std::string::npos) << bad.output;
}

TEST(LaunchOptions, ParsesEveryFlag) {
    Game::LaunchOptions options;
    const char* argv[] = {"oddjobs", "--headless", "--frames", "42", "--fps", "30", "--seed", "9", "--data-dir", "/tmp/x"};
    ASSERT_FALSE(Game::ParseCommandLine(10, argv, options).has_value());
    EXPECT_TRUE(options.headless);
    ASSERT_TRUE(options.frames.has_value());
    EXPECT_EQ(*options.frames, 42u);
    EXPECT_FLOAT_EQ(options.fps, 30.0f);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_FALSE(options.screen.has_value());
    EXPECT_EQ(options.level, 0) << "the saved progress unless asked";
    const char* level[] = {"oddjobs", "--level", "12"};
    ASSERT_FALSE(Game::ParseCommandLine(3, level, options).has_value());
    EXPECT_EQ(options.level, 12);

    const char* screen[] = {"oddjobs", "--screen", "720x1280", "--safe-area", "0,80,720,1100"};
    ASSERT_FALSE(Game::ParseCommandLine(5, screen, options).has_value());
    ASSERT_TRUE(options.screen.has_value());
    EXPECT_EQ(*options.screen, std::make_pair(720, 1280));
    ASSERT_TRUE(options.safeArea.has_value());
    EXPECT_EQ(*options.safeArea, (std::array<float, 4>{0, 80, 720, 1100}));
}

TEST(LaunchOptions, DefaultsAndRejections) {
    Game::LaunchOptions options;
    const char* plain[] = {"oddjobs"};
    ASSERT_FALSE(Game::ParseCommandLine(1, plain, options).has_value());
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.frames.has_value());
    EXPECT_FLOAT_EQ(options.fps, 60.0f);
    EXPECT_EQ(options.dataDir, Game::DefaultDataDir());

    struct Case {
        std::vector<const char*> argv;
    };
    const Case rejected[] = {
        {{"oddjobs", "--frames", "0"}},
        {{"oddjobs", "--frames", "-3"}},
        {{"oddjobs", "--fps", "abc"}},
        {{"oddjobs", "--seed", "-1"}},
        {{"oddjobs", "--unknown"}},
        {{"oddjobs", "--screen", "0x1920"}},
        {{"oddjobs", "--screen", "wide"}},
        {{"oddjobs", "--safe-area", "0,0,1080"}},
        {{"oddjobs", "--safe-area", "-1,0,10,10"}},
        {{"oddjobs", "--level", "0"}},
        {{"oddjobs", "--level", "two"}},
    };
    for (const auto& c : rejected) {
        Game::LaunchOptions o;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto code = Game::ParseCommandLine(static_cast<int>(c.argv.size()), c.argv.data(), o);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(code.has_value()) << c.argv[1];
        EXPECT_NE(*code, 0) << c.argv[1];
    }
}
