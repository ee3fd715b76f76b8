/*
 * Starts the real game binary and checks its exit status and output, then tests the command-line
 * parser inside the test process. Runs that may save something get a data folder from TempDataDir,
 * and runs that must continue one another share the same folder. The parser tests hand
 * ParseCommandLine an argument list: no result means the options were accepted, a value is the
 * exit status for a refused line. A refused line also prints, so the tests of refusals capture
 * both output streams around the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LaunchOptions.h"
#include "support/RunOddjobs.h"
#include "support/PlaceholderLevels.h"
#include "support/ShippedCatalogue.h"

namespace {

using Tests::RunOddjobs;
using Tests::RunResult;

// Removes leftovers and returns a path where nothing exists; it does not create the folder, so a
// test can tell whether the game did. The process id separates test processes, while tests within
// one process are separated by `name` alone.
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
    // TempDataDir left nothing at this path, so the folder was made by the run.
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    std::filesystem::remove_all(dataDir);
}

// Nobody at the screen (and no start menu to wait on): a sub-level that completes itself wins and the
// next one comes up, while one that waits for touches keeps waiting; the next run picks up from the
// saved progress.
TEST(OddjobsBinary, AHeadlessRunPlaysWhatNeedsNoPlayerAndTheNextRunGoesOn) {
    const std::string dataDir = TempDataDir("levels");
    // The test-only levels, after the shipped ones.
    const Tests::PlaceholderLevels content;
    // All three runs below use this data folder, which is how the progress saved by one reaches
    // the next.
    const std::string base = "--headless --no-splash --no-menu --content-dir '" + content.root() + "' --data-dir '" + dataDir + "' ";
    // The test levels follow the shipped ones, so their numbers shift as the catalogue grows and
    // are counted from here. With an offset of 10, the level with sort and pack is 12, the task
    // group is 13, and the second level past the end is 15.
    const int offset = content.LevelIndex("first_wash");
    const std::string sortAndPack = std::to_string(offset + 2);
    const RunResult first = RunOddjobs(base + "--frames 600 --level " + sortAndPack);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("Level " + sortAndPack + ", sub-level 1: sort"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Level " + sortAndPack + ", sub-level 2: pack"), std::string::npos)
        << "the auto-complete sub-level won by itself:\n" << first.output;
    // The comma closes the number, so a search for level 13 cannot match level 130.
    EXPECT_EQ(first.output.find("Level " + std::to_string(offset + 3) + ","), std::string::npos)
        << "the task group waits for a player:\n" << first.output;

    // Quit while the second repeated level past the catalogue's end is being played.
    const std::string later = std::to_string(offset + 3 + 2);
    // Index 1 is the second repeated level, matching the + 2 above.
    const std::string repeated = Tests::ShippedSubLevelIdsOf(Tests::ShippedRepeatedLevelIds().at(1)).at(0);
    const RunResult jump = RunOddjobs(base + "--frames 30 --level " + later);
    EXPECT_EQ(jump.status, 0) << jump.output;
    EXPECT_NE(jump.output.find("Starting at level " + later), std::string::npos) << jump.output;
    EXPECT_NE(jump.output.find("Level " + later + ", sub-level 1: " + repeated), std::string::npos) << jump.output;

    // No --level this time: the level has to come from what the previous run saved, although that
    // run was stopped after 30 frames.
    const RunResult next = RunOddjobs(base + "--frames 120");
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find("Level " + later + ", sub-level 1: " + repeated), std::string::npos)
        << "the level the last run was in, from its first sub-level:\n" << next.output;
    std::filesystem::remove_all(dataDir);
}

TEST(OddjobsBinary, WithoutADisplayItExplainsHowToRunHeadless) {
    // --headless is left out, so the run asks for a window; the limit of one frame ends it soon
    // should a display turn up after all.
    const RunResult r = RunOddjobs("--frames 1 --data-dir '" + TempDataDir("nodisplay") + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    // What it suggests must work from the source folder, where the game is built and run: the bare
    // executable is not on the PATH, and a virtual display with no frame limit runs unseen for ever.
    EXPECT_NE(r.output.find("scripts/run --headless"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

TEST(OddjobsBinary, UnusableContentIsReportedAndStopsTheGame) {
    const RunResult r = RunOddjobs("--headless --frames 5 --content-dir /nonexistent-oddjobs-content --data-dir '" +
                                   TempDataDir("content") + "'");
    // Starting the game on unusable content has a status of its own, distinct from the usage
    // error's kExitUsage.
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
    EXPECT_NE(help.output.find("--version"), std::string::npos);
    EXPECT_NE(help.output.find("Tools options"), std::string::npos)
        << "the debug controls are switched from the overlay's Tools options, as the README says:\n" << help.output;
    const RunResult version = RunOddjobs("--version");
    EXPECT_EQ(version.status, 0);
    // Searching back from position 0 tests only the start of the text, so the program's name must
    // come first.
    EXPECT_EQ(version.output.rfind("oddjobs ", 0), 0u) << version.output;

    // A usage error: status 2 and one line naming the option and pointing at --help; "nan" used to get
    // through the range check and abort the game with an uncaught exception.
    for (const char* args : {"--headless --fps 0", "--headless --fps nan", "--headless --fps -inf"}) {
        SCOPED_TRACE(args);
        const RunResult bad = RunOddjobs(args);
        EXPECT_EQ(bad.status, Game::kExitUsage) << bad.output;
        EXPECT_EQ(bad.output.rfind("oddjobs: --fps: ", 0), 0u) << bad.output;
        EXPECT_NE(bad.output.find("--help"), std::string::npos) << bad.output;
        // A single newline rules out the full help text being printed along with the error.
        EXPECT_EQ(std::count(bad.output.begin(), bad.output.end(), '\n'), 1) << bad.output;
    }
}

TEST(OddjobsBinary, AFlagWhereAFolderBelongsIsAUsageErrorNotAFolder) {
    const std::string cwd = TempDataDir("flagasdir");
    std::filesystem::create_directories(cwd);
    // The run starts in an empty folder of its own. Had --headless been taken as the data folder's
    // name, a relative folder called that would appear here, which the check below looks for. The
    // error stream is merged into the output so that the message can be searched.
    const RunResult r = Tests::RunCommand("cd '" + cwd + "' && env -u DISPLAY '" + std::string(ODDJOBS_BINARY) +
                                          "' --data-dir --headless --frames 1 2>&1");
    EXPECT_EQ(r.status, Game::kExitUsage) << r.output;
    EXPECT_NE(r.output.find("--data-dir"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(cwd) / "--headless")) << "no folder named after the flag";
    std::filesystem::remove_all(cwd);
}

TEST(LaunchOptions, ParsesEveryFlag) {
    Game::LaunchOptions options;
    const char* argv[] = {"oddjobs", "--headless", "--frames", "42", "--fps", "30", "--seed", "9", "--data-dir", "/tmp/x"};
    // The count is written by hand and includes the program's name, so it must be changed along
    // with the array.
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
    // Parses into the same options object as before, so values from the first line may still be
    // there; the checks that follow look only at what the new arguments set.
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
    // Each line has one fault: a number that is zero or negative, text in place of a number, an
    // unknown flag, or too few values. For --level, 0 is also the default that stands for the
    // saved progress.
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
        // Both captures end before the first assertion. ASSERT leaves the test at once, and a
        // capture still open then would swallow later output and clash with the next one.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto code = Game::ParseCommandLine(static_cast<int>(c.argv.size()), c.argv.data(), o);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(code.has_value()) << c.argv[1];
        EXPECT_EQ(*code, Game::kExitUsage) << c.argv[1];
    }
}

TEST(LaunchOptions, AUsageErrorIsOneLineNamingTheOption) {
    // `option` is the text the error line has to contain; for an unknown flag that is the flag
    // itself.
    struct Case {
        std::vector<const char*> argv;
        std::string option;
    };
    // Standard number parsing accepts "nan" and "inf", and NaN compares false with every limit, so
    // a check for too small or too large lets it pass. Where a path belongs, the next flag must
    // not be swallowed as its value. "--levels" differs from a real option by one letter and still
    // has to be refused.
    const Case cases[] = {
        {{"oddjobs", "--fps", "nan"}, "--fps"},
        {{"oddjobs", "--fps", "inf"}, "--fps"},
        {{"oddjobs", "--fps", "NaN"}, "--fps"},
        {{"oddjobs", "--data-dir", "--headless"}, "--data-dir"},
        {{"oddjobs", "--content-dir", "--headless"}, "--content-dir"},
        {{"oddjobs", "--screenshot", "--frames"}, "--screenshot"},
        {{"oddjobs", "--autoplay", "--autoplay-shots", "-x"}, "--autoplay-shots"},
        {{"oddjobs", "--remote-config", "--level"}, "--remote-config"},
        {{"oddjobs", "--frames", "0"}, "--frames"},
        {{"oddjobs", "--levels", "3"}, "--levels"},
        {{"oddjobs", "--bogus"}, "--bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Game::LaunchOptions o;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto code = Game::ParseCommandLine(static_cast<int>(c.argv.size()), c.argv.data(), o);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, Game::kExitUsage);
        // The complaint belongs on the error stream alone, which leaves the normal output empty
        // for whoever reads it.
        EXPECT_EQ(out, "");
        EXPECT_EQ(err.rfind("oddjobs: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.option), std::string::npos) << err;
        EXPECT_NE(err.find("--help"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // A path that does start with '-' can still be given.
    Game::LaunchOptions o;
    // The leading "./" keeps the value from looking like a flag, and it is stored unchanged.
    const char* dotted[] = {"oddjobs", "--data-dir", "./-saves"};
    ASSERT_FALSE(Game::ParseCommandLine(3, dotted, o).has_value());
    EXPECT_EQ(o.dataDir, "./-saves");
}

// The base-directory rules: a relative XDG_DATA_HOME is invalid and ignored.
TEST(LaunchOptions, TheDefaultDataFolderIgnoresARelativeXdgDataHome) {
    // Remembers one environment variable and puts it back when it goes out of scope. A variable
    // that was not set leaves `value` empty and is unset again, which is not the same as setting
    // it to an empty text. The environment belongs to the whole process, so without this later
    // tests would see the folders made up here.
    struct SavedEnv {
        std::string name;
        std::optional<std::string> value;
        explicit SavedEnv(std::string n) : name(std::move(n)) {
            if (const char* v = std::getenv(name.c_str())) value = v;
        }
        ~SavedEnv() {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    };
    // Must come before the first setenv, or the made-up values would be the ones remembered.
    const SavedEnv xdg("XDG_DATA_HOME"), home("HOME");
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Game::DefaultDataDir(), "/data/xdg/oddjobs");
    ::setenv("XDG_DATA_HOME", "relative/share", 1);
    EXPECT_EQ(Game::DefaultDataDir(), "/home/player/.local/share/oddjobs");
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty XDG_DATA_HOME counts as not set, so the folder under HOME is used again.
    EXPECT_EQ(Game::DefaultDataDir(), "/home/player/.local/share/oddjobs");
}
