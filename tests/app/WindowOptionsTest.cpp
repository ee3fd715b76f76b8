/*
 * Checks how a window size is read, first through ParseWindowSize alone with good and bad texts,
 * then through the whole command line together with the vsync flag. Bad input must be refused with
 * a message that quotes the value as given. The Parse helper supplies the program name and
 * captures what the parser prints.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace {

// Works on its own copy of the list, so adding the program name does not touch the caller's. The
// options in out are not reset first, so values from an earlier call can remain. Stderr is handed
// over only when errors is given.
std::optional<int> Parse(std::vector<const char*> argv, Game::LaunchOptions& out, std::string* errors = nullptr) {
    argv.insert(argv.begin(), "oddjobs");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const auto code = Game::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    if (errors) *errors = err;
    return code;
}

}  // namespace

TEST(WindowOption, AcceptsWholePointSizesWithinTheLimits) {
    struct Case {
        const char* text;
        int width, height;
    };
    // 64 and 16384 are accepted here, while 63 and 16385 are refused in the next test, which pins
    // both ends of the range as inclusive. A capital X separates as well as a small one.
    const Case good[] = {
        {"540x960", 540, 960}, {"1080X1920", 1080, 1920}, {"64x64", 64, 64}, {"16384x100", 16384, 100},
        {"960x540", 960, 540},  // landscape is the player's business
    };
    for (const Case& c : good) {
        std::string error;
        const auto size = Game::ParseWindowSize(c.text, &error);
        ASSERT_TRUE(size.has_value()) << c.text << ": " << error;
        EXPECT_EQ(*size, std::make_pair(c.width, c.height)) << c.text;
    }
}

TEST(WindowOption, RefusesAnythingElseNamingTheValue) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The text is split at the first x, so "540x960x2" gives the width 540 and the bad height
    // "960x2". Signs, spaces and decimal points make a side unreadable. The eleven-digit width is
    // too big for a 32-bit int and is reported as a bad width, not as out of range.
    const Case bad[] = {
        {"540", "has no 'x'"},
        {"", "has no 'x'"},
        {"540x", "height \"\""},
        {"x960", "width \"\""},
        {"-540x960", "width \"-540\""},
        {"+540x960", "width \"+540\""},
        {"54.0x960", "width \"54.0\""},
        {"540x960x2", "height \"960x2\""},
        {" 540x960", "width \" 540\""},
        {"wide", "has no 'x'"},
        {"99999999999x960", "width \"99999999999\""},
        {"0x960", "out of range"},
        {"63x960", "out of range"},
        {"540x16385", "out of range"},
    };
    for (const Case& c : bad) {
        std::string error;
        EXPECT_FALSE(Game::ParseWindowSize(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find("Window size \"" + std::string(c.text) + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    }
}

TEST(WindowOption, TheCommandLineTakesTheWindowAndVsyncFlags) {
    Game::LaunchOptions options;
    // An empty list still passes the program name, so this checks the defaults.
    ASSERT_FALSE(Parse({}, options).has_value());
    EXPECT_FALSE(options.window.has_value());  // the platform's 540 x 960
    EXPECT_TRUE(options.vsync);

    ASSERT_FALSE(Parse({"--window", "720x1280", "--no-vsync"}, options).has_value());
    ASSERT_TRUE(options.window.has_value());
    EXPECT_EQ(*options.window, std::make_pair(720, 1280));
    EXPECT_FALSE(options.vsync);

    std::string errors;
    // The options still hold 720x1280 from the call before, so the refusal is judged by the exit
    // code and the message alone.
    const auto code = Parse({"--window", "720by1280"}, options, &errors);
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    EXPECT_NE(errors.find("--window"), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"720by1280\""), std::string::npos) << errors;
}
