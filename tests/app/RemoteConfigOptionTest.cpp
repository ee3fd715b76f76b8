#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunOddjobs.h"

namespace {

using Tests::RunOddjobs;
using Tests::RunResult;

class RemoteConfigOption : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("oddjobs-remote-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    RunResult Run(const std::string& file) {
        return RunOddjobs("--headless --frames 2 --data-dir '" + (m_dir / "data").string() + "' --remote-config '" +
                          file + "'");
    }

    std::filesystem::path m_dir;
};

TEST_F(RemoteConfigOption, AFileOfKeysAndValuesIsTakenIntoTheRun) {
    const std::string file = Write("values.json", R"({"repeat_levels_config": ["a"], "show_accuracy_stage": "1"})");
    const RunResult r = Run(file);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Remote configuration values from " + file + ": 2 keys"), std::string::npos) << r.output;
}

TEST_F(RemoteConfigOption, AFileThatIsNotAnObjectStopsTheRunNamingIt) {
    const std::string file = Write("list.json", "[1, 2]");
    const RunResult r = Run(file);
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("cannot use the remote configuration values: " + file + ": expected an object"),
              std::string::npos)
        << r.output;

    const RunResult missing = Run((m_dir / "missing.json").string());
    EXPECT_NE(missing.status, 0) << missing.output;
    EXPECT_NE(missing.output.find("--remote-config"), std::string::npos) << missing.output;
}

}  // namespace
