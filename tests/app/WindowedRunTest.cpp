/*
 * Starts the game binary in a real window through a shell command and checks its size, its picture
 * and how it ends. Windowed builds the command, TempDir gives each test its own directory for
 * data, log and screenshot, and the pictures are decoded again to look at their pixels. Where no
 * GL window can be opened the windowed tests skip, and that question has to come before the status
 * is checked, or such a machine would report a failure. The last test needs no window: it checks
 * that a window size is refused for a headless run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ImageData.h"
#include "support/RunOddjobs.h"

namespace {

using Tests::RunCommand;
using Tests::RunResult;

// The name separates the tests of one process and the process id separates processes, so the path
// is unique for each. The caller removes the directory when it is done.
std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("oddjobs-window-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The game binary in a window on SDL's offscreen video driver: the desktop path, without a desktop.
std::string Windowed(const std::string& args) {
    return "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
           std::string(ODDJOBS_BINARY) + "' " + args;
}

// Recognises the failure by the game's own message, since the exit status alone would not tell a
// missing GL driver from a real fault.
bool NoWindow(const RunResult& r) { return r.output.find("cannot open the game window") != std::string::npos; }

}  // namespace

TEST(WindowedRun, AScreenshotOfTheWindowHasItsDrawableSize) {
    const auto dir = TempDir("shot");
    const auto shot = dir / "shot.png";
    const RunResult r = RunCommand(Windowed("--frames 3 --window 270x480 --no-vsync --screenshot '" + shot.string() +
                                            "' --data-dir '" + (dir / "data").string() + "' 2>&1"));
    if (NoWindow(r)) GTEST_SKIP() << "the offscreen video driver cannot open a GL window here:\n" << r.output;
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Window 270x480 points, 270x480 pixels, paced at 60 Hz"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("stopped after 3 frames"), std::string::npos) << r.output;

    std::ifstream file(shot, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    const auto image = Engine::ImageData::Decode(bytes, error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->width, 270);
    EXPECT_EQ(image->height, 480);
    std::filesystem::remove_all(dir);
}

namespace {

// The decoder's error text is dropped here, so a caller learns just that there is no image.
std::optional<Engine::ImageData> ReadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    return Engine::ImageData::Decode(bytes, error);
}

// Whether every pixel of the columns [x0, x1) is black.
bool BlackColumns(const Engine::ImageData& image, int x0, int x1) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Four bytes per pixel, row after row: in an image 640 wide, pixel (424, 1) starts at
            // (640 + 424) * 4 = 4256. The cast comes first so that the product is computed in
            // size_t.
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            // A channel value up to 8 still counts as black, and alpha is not looked at. One
            // brighter pixel settles the answer.
            if (image.rgba[i] > 8 || image.rgba[i + 1] > 8 || image.rgba[i + 2] > 8) return false;
        }
    }
    return true;
}

}  // namespace

// A landscape window keeps the portrait game whole in its middle, with bars beside it, and wears the
// game's icon.
TEST(WindowedRun, ALandscapeWindowShowsThePortraitGameWholeBetweenBars) {
    const auto dir = TempDir("landscape");
    const auto shot = dir / "shot.png";
    const RunResult r = RunCommand(Windowed("--frames 90 --no-splash --window 640x360 --no-vsync --screenshot '" +
                                            shot.string() + "' --data-dir '" + (dir / "data").string() + "' 2>&1"));
    if (NoWindow(r)) GTEST_SKIP() << "the offscreen video driver cannot open a GL window here:\n" << r.output;
    ASSERT_EQ(r.status, 0) << r.output;
    // The text is looked for as a complaint, so its absence is the pass.
    EXPECT_EQ(r.output.find("window icon"), std::string::npos) << "the icon was taken:\n" << r.output;
    const auto image = ReadPng(shot);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, 360);
    // 360 pixels high at 9:16 is 203 wide: bars of 218 and 219 pixels.
    EXPECT_TRUE(BlackColumns(*image, 0, 216)) << "the left bar";
    // The game ends at column 421 or 422, depending on which side gets the wider bar. Starting at
    // 424, like stopping at 216 on the left, leaves a small margin for blended edge pixels.
    EXPECT_TRUE(BlackColumns(*image, 424, 640)) << "the right bar";
    // Columns 220 to 419 lie inside the game for either split of the bars. One lit pixel among
    // them is enough.
    EXPECT_FALSE(BlackColumns(*image, 220, 420)) << "the game between them";
    std::filesystem::remove_all(dir);
}

// The shell starts the game in the background and polls its log up to 600 times, 0.05 s apart, so
// for about 30 s. Waiting for the start line matters: a SIGTERM sent before SDL handles it would
// simply kill the process. The loop also ends when the window cannot be opened, so a skip is
// quick. env replaces itself with the game, so the pid is the game's own, and wait returns the
// status that the script passes on after printing the log.
TEST(WindowedRun, ClosingTheWindowEndsTheGameCleanly) {
    const auto dir = TempDir("close");
    const auto log = dir / "log.txt";
    // SDL turns SIGTERM into the same quit event a click on the window's close button gives.
    const std::string script = Windowed("--data-dir '" + (dir / "data").string() + "' > '" + log.string() +
                                        "' 2>&1 & pid=$!; "
                                        "for i in $(seq 1 600); do grep -q 'Odd Jobs started' '" + log.string() +
                                        "' && break; grep -q 'cannot open' '" + log.string() +
                                        "' && break; sleep 0.05; done; "
                                        "kill -TERM $pid; wait $pid; status=$?; cat '" + log.string() +
                                        "'; exit $status");
    const RunResult r = RunCommand(script);
    if (NoWindow(r)) GTEST_SKIP() << "the offscreen video driver cannot open a GL window here:\n" << r.output;
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Odd Jobs stopped after"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.sqlite"));
    std::filesystem::remove_all(dir);
}

TEST(WindowedRun, AWindowSizeForAHeadlessRunIsABadSetup) {
    const RunResult r = Tests::RunOddjobs("--headless --frames 1 --window 300x500");
    // The exact status is compared, so a crash or some other failure does not pass for the
    // refusal.
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("--window"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--screen"), std::string::npos) << r.output;
}
