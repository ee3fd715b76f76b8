/*
 * Runs the game with a --remote-config file and judges it by its exit status and printed output.
 * Each test writes its JSON with Write into a temporary directory, passes the path to Run, and
 * searches the captured text for the line telling what became of the values. The cases go from
 * values that are taken, through a catalogue that is played or refused, to input that stops the
 * run. The game's data directory lies inside the same temporary one, so nothing saved by one test
 * reaches the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunOddjobs.h"
#include "support/ShippedCatalogue.h"

namespace {

using Tests::RunOddjobs;
using Tests::RunResult;

class RemoteConfigOption : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        m_dir = std::filesystem::temp_directory_path() / ("oddjobs-remote-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left, since TearDown
        // did not get to run there.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the game opens it.
        std::ofstream(path) << text;
        return path;
    }
    // Two frames are enough for a test about reading the file; the catalogue test passes 60,
    // because it needs the line printed when a sub-level is loaded.
    RunResult Run(const std::string& file, int frames = 2) {
        return RunOddjobs("--headless --no-splash --no-menu --frames " + std::to_string(frames) + " --data-dir '" +
                          (m_dir / "data").string() + "' --remote-config '" + file + "'");
    }

    std::filesystem::path m_dir;
};

TEST_F(RemoteConfigOption, AFileOfKeysAndValuesIsTakenIntoTheRun) {
    const std::string file = Write("values.json", R"({"repeat_levels_config": ["a"], "show_accuracy_stage": "1"})");
    const RunResult r = Run(file);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Remote configuration values from " + file + ": 2 keys"), std::string::npos) << r.output;
}

// What the remote catalogue says is what is played: its first level's first sub-level is the one the
// game loads. A catalogue naming a sub-level the asset table does not have is refused, naming the key
// and the fault, and the authored first level is played instead of the game stalling.
TEST_F(RemoteConfigOption, ARemoteCatalogueDecidesWhatIsPlayedUnlessTheAssetTableCannotPlayIt) {
    const std::vector<std::string> subLevels = Tests::ShippedSubLevelIds();
    ASSERT_GE(subLevels.size(), 2u);
    // The second shipped sub-level is used because the first is what the game plays when it
    // refuses a catalogue. With the first, the check would pass even if the remote value were
    // ignored.
    const std::string played = subLevels[1];
    const std::string good = Write("good.json", R"({"levels_config_list": [{"level_id": "remote", "sublevel_ids": [{"sublevel_id": ")" +
                                                    played + R"("}]}]})");
    const RunResult r = Run(good, 60);
    EXPECT_EQ(r.status, 0) << r.output;
    // The newline closes the match, so an id that merely begins with the expected one does not
    // count.
    EXPECT_NE(r.output.find("Level 1, sub-level 1: " + played + "\n"), std::string::npos) << r.output;
    // The one warning a good catalogue brings: the result screen's multipliers share the key and refuse
    // a value of the catalogue's shape.
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("[warning]", 0) != 0) continue;
        EXPECT_NE(line.find("LevelMultipliersConfig"), std::string::npos) << line;
    }

    // Two faults in one file: a sub-level id the asset table lacks, and a misspelt second key.
    // Each must be reported, and neither may end the run, so the status stays 0.
    const std::string bad = Write("bad.json", R"({"levels_config_list": [{"level_id": "remote", "sublevel_ids": [{"sublevel_id": "mop_the_moon"}]}], "levels_config_lst": 1})");
    const RunResult refused = Run(bad, 60);
    EXPECT_EQ(refused.status, 0) << refused.output;
    EXPECT_NE(refused.output.find("Level 1, sub-level 1: " + subLevels[0] + "\n"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("remote value 'levels_config_list' refused for LevelsConfig"), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("\"mop_the_moon\" is not in the level asset table"), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("remote key 'levels_config_lst' from " + bad + " is not the key of any"),
              std::string::npos)
        << refused.output;
}

TEST_F(RemoteConfigOption, AFileThatIsNotAnObjectStopsTheRunNamingIt) {
    const std::string file = Write("list.json", "[1, 2]");
    const RunResult r = Run(file);
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("cannot use the remote configuration values: " + file + ": expected an object"),
              std::string::npos)
        << r.output;

    // This file was never written, so the run has to fail on the path itself and name the option
    // that gave it.
    const RunResult missing = Run((m_dir / "missing.json").string());
    EXPECT_NE(missing.status, 0) << missing.output;
    EXPECT_NE(missing.output.find("--remote-config"), std::string::npos) << missing.output;
}

}  // namespace
