/*
 * Covers arithmetic on float colours, reading and writing hex text, and conversion to and from
 * byte channels. The arithmetic leaves values outside 0 to 1 alone, while both ways out, ToHtml
 * and Color32, clamp and round to the nearest of 256 steps. That rounding is what lets each byte
 * value survive a round trip through floats. Parsing reports malformed text with an empty
 * optional, so the table tests look for a value before using it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Engine {
namespace {

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 1e-6f) {
    // Each channel, alpha included, must be within the tolerance on its own.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                         << ") vs expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

TEST(ColorTest, Constants) {
    EXPECT_EQ(Color::white, Color(1, 1, 1, 1));
    EXPECT_EQ(Color::black, Color(0, 0, 0, 1));
    EXPECT_EQ(Color::red, Color(1, 0, 0));
    EXPECT_EQ(Color::green, Color(0, 1, 0));
    EXPECT_EQ(Color::blue, Color(0, 0, 1));
    EXPECT_EQ(Color::cyan, Color(0, 1, 1));
    EXPECT_EQ(Color::magenta, Color(1, 0, 1));
    EXPECT_EQ(Color::gray, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::grey, Color::gray);
    EXPECT_EQ(Color::clear, Color(0, 0, 0, 0));
    // Yellow is not (1, 1, 0) here: EB is 235 and 04 is 4 out of 255. Comparing the text checks it
    // to the nearest byte step.
    EXPECT_EQ(Color::yellow.ToHtml(), "#FFEB04FF");
    EXPECT_EQ(Color().a, 1.0f) << "alpha defaults to opaque";
}

TEST(ColorTest, Arithmetic) {
    const Color a(0.2f, 0.4f, 0.6f, 0.8f);
    const Color b(0.1f, 0.1f, 0.2f, 0.2f);
    // The operators treat alpha like the other channels: the last channel of the product is 0.8 *
    // 0.2 = 0.16.
    EXPECT_TRUE(ColorNear(a + b, {0.3f, 0.5f, 0.8f, 1.0f}));
    EXPECT_TRUE(ColorNear(a - b, {0.1f, 0.3f, 0.4f, 0.6f}));
    EXPECT_TRUE(ColorNear(a * b, {0.02f, 0.04f, 0.12f, 0.16f}));
    EXPECT_TRUE(ColorNear(a * 2.0f, {0.4f, 0.8f, 1.2f, 1.6f})) << "no clamping";
    EXPECT_TRUE(ColorNear(0.5f * a, {0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(ColorNear(a / 2.0f, {0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_NE(a, b);
}

TEST(ColorTest, LerpIsClamped) {
    const Color from(0, 0, 0, 0);
    const Color to(1, 0.5f, 0.25f, 1);
    EXPECT_TRUE(ColorNear(Color::Lerp(from, to, 0.5f), {0.5f, 0.25f, 0.125f, 0.5f}));
    // The factor is clamped to 0 to 1, so 4 and -4 give the end points themselves. The unclamped
    // form below carries on past the end: 2 * 0.5 = 1 for green.
    EXPECT_EQ(Color::Lerp(from, to, 4.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, -4.0f), from);
    EXPECT_TRUE(ColorNear(Color::LerpUnclamped(from, to, 2.0f), {2, 1, 0.5f, 2}));
}

TEST(ColorTest, FromHtmlAcceptsTheThreeHexForms) {
    struct Case {
        std::string_view text;
        Color expected;
    };
    // In the short form each digit is doubled, so #F80 reads as FF, 88, 00. The forms without
    // alpha digits come out opaque.
    const Case cases[] = {
        {"#FF0000", Color::red},
        {"#00ff00", Color::green},
        {"#0000Ff", Color::blue},
        {"#FFFFFF80", Color(1, 1, 1, 128 / 255.0f)},
        {"#12345678", Color(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f)},
        {"#abcdef", Color(0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1)},
        {"#F80", Color(1, 0x88 / 255.0f, 0)},
        {"#fff", Color::white},
        {"#000", Color::black},
        {"#00000000", Color::clear},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = Color::FromHtml(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_TRUE(ColorNear(*parsed, c.expected)) << c.text;
    }
    EXPECT_EQ(Color::FromHtml("#ABCDEF"), Color::FromHtml("#abcdef"));
}

TEST(ColorTest, FromHtmlRejectsMalformedText) {
    // Several rows have an accepted length, so counting characters is not enough: "#-FF" and
    // "#0x1" are as long as "#F80", and "#FF 000" as long as "#FF0000". Signs and the 0x prefix
    // matter because strtol in base 16 would take them. The last row states its length of 7, since
    // a view made from the bare literal would stop at the NUL.
    const std::string_view cases[] = {
        "",
        "#",
        "FF0000",        // no '#'
        "FF0000FF",      // no '#'
        "#F",            // too short
        "#FF",           // too short
        "#FF00",         // four digits is not a form we take
        "#FF000",        // five
        "#FF00000",      // seven
        "#FF0000000",    // nine
        "#GG0000",       // not hex
        "#FF00Z0",       // not hex, mid-string
        "#-FF",          // sign
        "#+FF",          // sign
        "#0x1",          // prefix
        " #FF0000",      // leading space
        "#FF0000 ",      // trailing space
        "#FF 000",       // inner space
        "##FFFFF",       // two hashes
        "red",           // names are not hex
        std::string_view("#FF\0" "000", 7),  // embedded NUL
    };
    for (std::string_view text : cases) {
        EXPECT_FALSE(Color::FromHtml(text).has_value()) << "'" << std::string(text) << "'";
    }
}

TEST(ColorTest, ToHtml) {
    EXPECT_EQ(Color::red.ToHtml(), "#FF0000FF");
    EXPECT_EQ(Color::clear.ToHtml(), "#00000000");
    // 0.5 * 255 = 127.5 goes up to 128 (80), 0.25 gives 63.75 and so 64 (40), and 0.75 gives
    // 191.25 and so 191 (BF). Truncating would change the first two.
    EXPECT_EQ(Color(0.5f, 0.25f, 1, 0.75f).ToHtml(), "#8040FFBF") << "rounded to the nearest step";
    EXPECT_EQ(Color(2, -1, 0.999f, 1.5f).ToHtml(), "#FF00FFFF") << "clamped";
    EXPECT_EQ(Color::FromHtml("#1a2b3c")->ToHtml(), "#1A2B3CFF") << "upper case, alpha added";
}

TEST(ColorTest, EveryByteSurvivesHtmlAndColor32RoundTrips) {
    // Upper case to match what ToHtml writes, because the round trip compares whole strings.
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int value = 0; value < 256; ++value) {
        // The high four bits choose the first digit and the low four the second: 26 gives 1 and
        // 10, so "1A".
        const std::string pair{kHex[value >> 4], kHex[value & 15]};
        const std::string html = "#" + pair + "00" + pair + "FF";
        const std::optional<Color> parsed = Color::FromHtml(html);
        ASSERT_TRUE(parsed.has_value()) << html;
        EXPECT_EQ(parsed->ToHtml(), html);

        const auto byte = static_cast<std::uint8_t>(value);
        // Green runs the opposite way and never equals the other channels, since value and 255 -
        // value cannot match for a whole number. A swap with green therefore shows.
        const Color32 c32(byte, static_cast<std::uint8_t>(255 - value), byte, byte);
        EXPECT_EQ(Color(c32).ToColor32(), c32) << value;
    }
}

TEST(ColorTest, Color32Conversions) {
    EXPECT_EQ(Color32(Color::white), Color32(255, 255, 255, 255));
    EXPECT_EQ(Color32(Color(0.5f, 0.0f, 1.0f, 0.0f)), Color32(128, 0, 255, 0));
    // -3 and 7 are cut to 0 and 255, and 0.2 * 255 = 51, the byte that the next line turns back
    // into 0.2.
    EXPECT_EQ(Color32(Color(-3, 7, 0.2f, 1)), Color32(0, 255, 51, 255)) << "clamped and rounded";
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color32().a, 255) << "alpha defaults to opaque";
}

}  // namespace
}  // namespace Engine
