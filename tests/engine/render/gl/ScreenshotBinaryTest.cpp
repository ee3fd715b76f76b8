/*
 * Runs the program through its command line and judges it by exit status, printed text and the PNG
 * it leaves behind. Each test works in its own temporary folder, which also holds the data
 * directory, and removes it at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/ContentFiles.h"
#include "engine/assets/ImageData.h"
#include "support/RunOddjobs.h"

namespace {

using Tests::RunOddjobs;
using Tests::RunResult;

// The process id keeps test runs that overlap apart. Emptying the folder first matters because ids
// are reused, and an old out.png could otherwise pass for a new one.
std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("oddjobs-shot-" + std::string(name) + "-" +
                                                         std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(ScreenshotBinary, HeadlessScreenshotWritesTheLastFrameAtTheScreenSize) {
    const auto dir = TempDir("size");
    const auto png = dir / "out.png";
    const RunResult r = RunOddjobs("--headless --frames 5 --screen 90x160 --data-dir '" + (dir / "data").string() +
                                   "' --screenshot '" + png.string() + "'");
    // Only a failure that names the missing OpenGL support skips the test; any other failure falls
    // through to the assertion below.
    if (r.status != 0 && r.output.find("no offscreen OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no offscreen OpenGL on this machine: " << r.output;
    }
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("stopped after 5 frames"), std::string::npos) << r.output;
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Engine::ContentFiles::Read(png, bytes, error)) << error;
    const auto image = Engine::ImageData::Decode(bytes, error);
    ASSERT_TRUE(image.has_value()) << error;
    // Width and height differ, so swapped dimensions would be caught.
    EXPECT_EQ(image->width, 90);
    EXPECT_EQ(image->height, 160);
    EXPECT_EQ(image->rgba[3], 255);  // an opaque frame, not an untouched buffer
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotBinary, AScreenshotWithAWindowOrAnUnwritablePathFailsWithAReason) {
    const auto dir = TempDir("fail");
    const RunResult windowed = RunOddjobs("--frames 1 --data-dir '" + (dir / "data").string() +
                                          "' --screenshot '" + (dir / "a.png").string() + "'");
    EXPECT_NE(windowed.status, 0);
    // The message has to name the option that was left out.
    EXPECT_NE(windowed.output.find("--headless"), std::string::npos) << windowed.output;

    // TempDir creates only the outer folder, so this parent does not exist and the file cannot be
    // opened for writing.
    const std::string missing = (dir / "no-such-folder" / "b.png").string();
    const RunResult unwritable = RunOddjobs("--headless --frames 1 --screen 32x32 --data-dir '" +
                                            (dir / "data").string() + "' --screenshot '" + missing + "'");
    EXPECT_NE(unwritable.status, 0);
    EXPECT_NE(unwritable.output.find(missing), std::string::npos) << unwritable.output;
    std::filesystem::remove_all(dir);
}
