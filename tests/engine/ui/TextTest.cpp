/*
 * Checks how Text measures, wraps and aligns its content and builds glyph quads from the font
 * atlas. Each test creates elements on one shared canvas, then reads lines, preferred sizes or
 * quads back. Expected values come mostly from the font's own advances and ascent, so the tests do
 * not hard-code the metrics of a particular typeface. The last test covers a font that cannot be
 * loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::HorizontalWrapMode;
using Engine::Text;
using Engine::TextAnchor;
using Engine::Vector2;

class TextTest : public Tests::UIFixture {
protected:
    // The element's width is the wrapping limit, so the default breaks lines at 200. The counter
    // gives each element its own name.
    Text& MakeText(const std::string& text, Vector2 size = {200, 500}, int fontSize = 40) {
        Engine::GameObject& go = MakeElement("Text" + std::to_string(++m_count), Canvas(), {100, 100}, size);
        Text& t = go.AddComponent<Text>();
        t.SetFontSize(fontSize);
        t.SetText(text);
        return t;
    }
    // Creates the canvas on first use and returns the same one afterwards. GoogleTest builds a new
    // fixture for each test, so the pointer starts out null every time.
    Engine::GameObject& Canvas() { return m_canvas ? *m_canvas : *(m_canvas = &MakeCanvas("Canvas").gameObject()); }

private:
    Engine::GameObject* m_canvas = nullptr;
    int m_count = 0;
};

TEST_F(TextTest, PreferredWidthAddsUpTheGlyphAdvances) {
    Text& hello = MakeText("Hello");
    // Fatal, because without a loaded font the widths below would all be zero and the later
    // failures would mislead.
    ASSERT_TRUE(hello.font().valid()) << Engine::Font::kDefaultPath;
    const float width = hello.preferredWidth();
    EXPECT_GT(width, 0.0f);
    float sum = 0.0f;
    // The cast from char to a code point holds only for ASCII, which is all this word contains.
    for (char c : std::string("Hello")) sum += hello.font().Advance(static_cast<char32_t>(c), 40.0f);
    EXPECT_NEAR(width, sum, 1e-3f);

    EXPECT_GT(MakeText("Hello, world").preferredWidth(), width);
    EXPECT_GT(MakeText("WWWW").preferredWidth(), MakeText("iiii").preferredWidth());
    // Advances scale linearly with font size, so 80 gives twice the width at 40.
    EXPECT_NEAR(MakeText("Hello", {200, 500}, 80).preferredWidth(), 2.0f * width, 1e-2f);
    // The widest line counts, however long the whole text is; trailing spaces do not.
    EXPECT_NEAR(MakeText("Hello\nHi").preferredWidth(), width, 1e-3f);
    EXPECT_NEAR(MakeText("Hello   ").preferredWidth(), width, 1e-3f);
    EXPECT_EQ(MakeText("").preferredWidth(), 0.0f);
    EXPECT_EQ(MakeText("").preferredHeight(), 0.0f);
}

TEST_F(TextTest, WrappingBreaksAtSpacesInsideTheWidthAndAddsLines) {
    Text& text = MakeText("the quick brown fox jumps over the lazy dog");
    const float lineHeight = text.lineHeight();
    EXPECT_GT(lineHeight, 40.0f);  // em size plus the font's ascent/descent margin
    const auto lines = text.lines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const Text::Line& line : lines) {
        EXPECT_LE(line.width, 200.0f) << line.text;
        EXPECT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), ' ') << line.text;
        EXPECT_NE(line.text.back(), ' ') << line.text;
        // Joining with single spaces must restore the input, which shows that wrapping drops just
        // the space it breaks at.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, "the quick brown fox jumps over the lazy dog");
    // Each line holds as many words as fit: the next word would not have.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // If the following line is a single word, find returns npos and substr takes the whole
        // line.
        const std::string nextWord = lines[i + 1].text.substr(0, lines[i + 1].text.find(' '));
        // preferredWidth ignores wrapping, so it can exceed the 200 wide element it is measured
        // in.
        EXPECT_GT(MakeText(lines[i].text + " " + nextWord).preferredWidth(), 200.0f) << lines[i].text;
    }
    EXPECT_NEAR(text.preferredHeight(), static_cast<float>(lines.size()) * lineHeight, 1e-3f);

    // With overflow the width limit no longer breaks lines, so the whole sentence becomes one.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.lines().size(), 1u);
    EXPECT_NEAR(text.preferredHeight(), lineHeight, 1e-3f);

    // Explicit breaks always count, empty lines included.
    EXPECT_EQ(MakeText("a\n\nb").lines().size(), 3u);
    EXPECT_EQ(MakeText("a\r\nb").lines()[0].text, "a");
}

TEST_F(TextTest, AWordWiderThanTheLineBreaksBetweenCharacters) {
    Text& text = MakeText("Supercalifragilistic", {120, 500});
    const auto lines = text.lines();
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const Text::Line& line : lines) {
        EXPECT_LE(line.width, 120.0f) << line.text;
        joined += line.text;
    }
    // Joined without a separator: a break inside a word neither drops a character nor adds a
    // hyphen.
    EXPECT_EQ(joined, "Supercalifragilistic");
    // Counted in characters from the start of the whole text, so the second line begins where the
    // first one's length ends.
    EXPECT_EQ(lines[1].firstCharacter, Engine::Utf8::Length(lines[0].text));
}

TEST_F(TextTest, AlignmentPlacesLinesInsideTheRectangle) {
    Text& text = MakeText("Hi\nHello", {400, 300});
    const float ascent = text.font().Ascent(40.0f);
    const float step = text.lineHeight();
    const Engine::Rect r = text.rectTransform().rect();  // pivot at the lower-left: (0, 0, 400, 300)
    struct Case {
        TextAnchor anchor;
        float firstX;  // of "Hi"
        // The upper edge of the two-line block; the first baseline lies one ascent below it, and
        // the second a further line height down.
        float topOfText;
    };
    // "Hi" is the shorter line, so its x shows that each line is aligned to the rectangle by its
    // own width, not by that of the block.
    const float hi = text.font().Advance(U'H', 40) + text.font().Advance(U'i', 40);
    // The block is 2 * step tall. Centred on y = 150 its top is at 150 + step, and resting on the
    // lower edge it is at 2 * step.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, r.yMax()},
        {TextAnchor::MiddleCenter, (400.0f - hi) / 2.0f, 150.0f + step},
        {TextAnchor::LowerRight, 400.0f - hi, 2.0f * step},
    };
    for (const Case& c : cases) {
        text.SetAlignment(c.anchor);
        const auto lines = text.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NEAR(lines[0].baselineStart.x, c.firstX, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(lines[0].baselineStart.y, c.topOfText - ascent, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(lines[1].baselineStart.y, c.topOfText - ascent - step, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, GlyphQuadsComeFromTheBakedAtlas) {
    Text& text = MakeText("A b", {400, 300});
    const Engine::FontAtlas& atlas = text.font().atlas();
    ASSERT_GT(atlas.width, 0);
    // At least one covered pixel proves that glyphs were really drawn into the atlas.
    EXPECT_TRUE(std::any_of(atlas.alpha.begin(), atlas.alpha.end(), [](std::uint8_t a) { return a > 0; }));
    const auto quads = text.GlyphQuads();
    ASSERT_EQ(quads.size(), 2u);  // the space draws nothing
    EXPECT_LT(quads[0].position.xMax(), quads[1].position.xMin());
    for (const auto& q : quads) {
        EXPECT_GT(q.position.width, 0.0f);
        // Texture coordinates are fractions of the atlas, so they have to stay between 0 and 1.
        EXPECT_GE(q.uv.xMin(), 0.0f);
        EXPECT_LE(q.uv.xMax(), 1.0f);
        EXPECT_GT(q.uv.width, 0.0f);
    }
    const Engine::FontGlyph* glyph = text.font().FindGlyph(U'A');
    ASSERT_NE(glyph, nullptr);
    // The stored advance is in atlas pixels, so it equals Advance() when asked for at the atlas's
    // own size.
    EXPECT_NEAR(glyph->advance, text.font().Advance(U'A', Engine::Font::kAtlasPixelSize), 1e-3f);
}

TEST_F(TextTest, AMissingFontIsLoggedOnceAndMeasuresAsZero) {
    // Has to exist before the bad path is used, or the error would go unrecorded.
    Engine::LogCapture log;
    const std::string path = "/nonexistent/fonts/Nope.ttf";
    Text& a = MakeText("Hello");
    a.SetFontPath(path);
    Text& b = MakeText("World\nwide");
    b.SetFontPath(path);
    EXPECT_FALSE(a.font().valid());
    EXPECT_EQ(a.preferredWidth(), 0.0f);
    EXPECT_EQ(b.preferredWidth(), 0.0f);
    EXPECT_EQ(b.preferredHeight(), 0.0f);
    EXPECT_TRUE(a.GlyphQuads().empty());
    // Explicit line breaks still split the text, even though each line measures zero.
    EXPECT_EQ(b.lines().size(), 2u);
    // Two texts share the path, but the failed load is reported only for the first.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, path));
}
