/*
 * Runs the program through RunOddjobs with different flags and checks its exit status, its output
 * and the PNG it leaves behind. Each test works in a folder made by TempDir that is given both for
 * the data directory and for the picture, and deletes it on its last line. A skip or a failed
 * ASSERT returns earlier and leaves the folder where it is. The picture is read back with
 * ContentFiles and ImageData, so the size and colour checks are made on decoded pixels.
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

// The process id keeps runs at the same time apart, and the name keeps the tests of one process
// apart. Removing the folder first clears what an earlier process with the same id may have left.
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
    // Only a failed run that names the lack of offscreen OpenGL is skipped; a failure for another
    // reason goes on to the ASSERT below.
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
    EXPECT_EQ(image->width, 90);
    EXPECT_EQ(image->height, 160);
    // Pixels are four bytes each, so index 3 is the alpha of the first one.
    EXPECT_EQ(image->rgba[3], 255);  // an opaque frame, not an untouched buffer
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotBinary, AScreenshotWithAWindowOrAnUnwritablePathFailsWithAReason) {
    const auto dir = TempDir("fail");
    // This run leaves out --headless, and the message has to name that flag.
    const RunResult windowed = RunOddjobs("--frames 1 --data-dir '" + (dir / "data").string() +
                                          "' --screenshot '" + (dir / "a.png").string() + "'");
    EXPECT_NE(windowed.status, 0);
    EXPECT_NE(windowed.output.find("--headless"), std::string::npos) << windowed.output;

    // TempDir made only the folder itself, so the parent of this file does not exist.
    const std::string missing = (dir / "no-such-folder" / "b.png").string();
    const RunResult unwritable = RunOddjobs("--headless --frames 1 --screen 32x32 --data-dir '" +
                                            (dir / "data").string() + "' --screenshot '" + missing + "'");
    EXPECT_NE(unwritable.status, 0);
    EXPECT_NE(unwritable.output.find(missing), std::string::npos) << unwritable.output;
    std::filesystem::remove_all(dir);
}

// A landscape picture keeps the portrait game whole in its middle, with black bars beside it.
TEST(ScreenshotBinary, ALandscapeScreenKeepsThePortraitGameWholeBetweenBars) {
    const auto dir = TempDir("landscape");
    const auto png = dir / "out.png";
    const RunResult r = RunOddjobs("--headless --no-splash --frames 90 --screen 320x180 --data-dir '" +
                                   (dir / "data").string() + "' --screenshot '" + png.string() + "'");
    if (r.status != 0 && r.output.find("no offscreen OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no offscreen OpenGL on this machine: " << r.output;
    }
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Engine::ContentFiles::Read(png, bytes, error)) << error;
    const auto image = Engine::ImageData::Decode(bytes, error);
    ASSERT_TRUE(image.has_value()) << error;
    ASSERT_EQ(image->width, 320) << "the picture is of the whole screen, bars included";
    ASSERT_EQ(image->height, 180);
    // 180 pixels high at 9:16 is 101 wide, from column 109.
    auto black = [&](int x0, int x1) {
        for (int y = 0; y < image->height; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Pixel (109, 1) of a 320 wide picture starts at (320 + 109) * 4 = 1716. Whole
                // columns are scanned, so the row order does not matter.
                const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 4;
                if (image->rgba[i] > 8 || image->rgba[i + 1] > 8 || image->rgba[i + 2] > 8) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(black(0, 109)) << "the left bar";
    EXPECT_TRUE(black(210, 320)) << "the right bar";
    // One brighter pixel is enough here. Columns 109 and 209, the edges of the game, are left out
    // of the range.
    EXPECT_FALSE(black(110, 209)) << "the game between them";
    std::filesystem::remove_all(dir);
}
