/*
 * Turns a string into wrapped lines and glyph rectangles, working lazily behind const getters.
 * Data flows from the UTF-8 text to code points with running advances, then to line breaks, then
 * to positioned lines, and last to quads, each stage asking the one before it. The results sit in
 * mutable caches: Invalidate drops them when the text, font or size changes, while the rectangle,
 * alignment, spacing and wrap mode are compared when a result is asked for. m_prefix is filled
 * only by codePoints(), so that has to run before a width is measured.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace Engine {

// Drops whatever depends on the characters or their advances. The advances in m_prefix come from
// the font and its size, so a font change has to discard the decoded text as well.
void Text::Invalidate() {
    m_decoded = false;
    m_unwrapped.valid = false;
    m_wrapped.valid = false;
    m_quads.valid = false;
    // The preferred size a layout group reads follows the text: its canvas lays out again.
    if (auto* rt = dynamic_cast<RectTransform*>(&gameObject().transform())) rt->MarkLayoutChanged();
}

void Text::SetText(std::string text) {
    // An equal string keeps the caches and spares the canvas a new layout, so setting the same
    // text every frame costs only the comparison.
    if (text == m_text) return;
    m_text = std::move(text);
    Invalidate();
}

void Text::SetFontPath(std::string path) {
    if (path == m_fontPath) return;
    m_fontPath = std::move(path);
    // Lets go of the old font; font() loads the new path the next time something is measured.
    m_font.reset();
    Invalidate();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so 0 or -5 becomes 1 and changes nothing if the size is 1
    // already.
    size = std::max(size, 1);
    if (size == m_fontSize) return;
    m_fontSize = size;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == m_wrap) return;
    m_wrap = mode;
    // Only the wrapped breaks are dropped: the unwrapped ones don't depend on the mode, and
    // GlyphQuads compares the mode itself.
    m_wrapped.valid = false;
}

// No cache is cleared: spacing doesn't move line breaks, lineHeight reads it on each call, and
// GlyphQuads compares it with the value it last built for.
void Text::SetLineSpacing(float spacing) { m_lineSpacing = spacing; }

const Font& Text::font() const {
    if (!m_font) {
        // The UISystem's cache lets texts with the same path share one font; in a world without
        // that service the text loads its own.
        UISystem* ui = gameObject().world().services().Find<UISystem>();
        m_font = ui ? ui->LoadFont(m_fontPath) : Font::Load(m_fontPath);
    }
    return *m_font;
}

float Text::lineHeight() const { return font().LineHeight(static_cast<float>(m_fontSize)) * m_lineSpacing; }

const std::u32string& Text::codePoints() const {
    if (!m_decoded) {
        m_codePoints = Utf8::Decode(m_text);
        // One entry more than there are characters, so the advance of the range [a, b) is
        // m_prefix[b] - m_prefix[a] even when b is the end of the text.
        m_prefix.assign(m_codePoints.size() + 1, 0.0f);
        const Font& f = font();
        const float size = static_cast<float>(m_fontSize);
        for (std::size_t i = 0; i < m_codePoints.size(); ++i) {
            const char32_t c = m_codePoints[i];
            // Line break characters stay in the array to keep indices aligned with the text, but
            // add no width.
            const float advance = (c == U'\n' || c == U'\r') ? 0.0f : f.Advance(c, size);
            m_prefix[i + 1] = m_prefix[i] + advance;
        }
        m_decoded = true;
    }
    return m_codePoints;
}

// Splits the text at '\n' and wraps each paragraph greedily. With advances of 10 and maxWidth 35,
// "ab cdefg" overflows at 'c' (40) and breaks at the space, giving "ab"; then 'f' overflows with
// no space to use, giving "cde", and "fg" is left over. Empty text has no lines at all, so its
// preferred height is 0.
std::vector<Text::Break> Text::BreakLines(float maxWidth) const {
    const std::u32string& cps = codePoints();
    std::vector<Break> breaks;
    if (cps.empty()) return breaks;
    auto width = [&](std::size_t a, std::size_t b) { return m_prefix[b] - m_prefix[a]; };
    // Trims trailing spaces and '\r' before measuring, so they don't shift centred or
    // right-aligned lines and "\r\n" endings work like '\n'.
    auto emit = [&](std::size_t a, std::size_t b) {
        while (b > a && (cps[b - 1] == U' ' || cps[b - 1] == U'\r')) --b;
        breaks.push_back({a, b, width(a, b)});
    };
    auto paragraph = [&](std::size_t a, std::size_t b) {
        if (maxWidth < 0.0f) {
            emit(a, b);
            return;
        }
        std::size_t start = a;
        // The value b means that no space has been seen on the current line; real positions are
        // below b.
        std::size_t lastSpace = b;  // none yet
        for (std::size_t i = a; i < b; ++i) {
            if (cps[i] == U' ') {
                lastSpace = i;
                continue;
            }
            // Spaces may hang past the edge; the first character that does not fit breaks the line.
            while (i > start && width(start, i + 1) > maxWidth) {
                // Breaking at the space drops it from both lines. The loop then tests again,
                // because the part of the word carried over may still be too wide with character i
                // added.
                if (lastSpace < b && lastSpace >= start) {
                    emit(start, lastSpace);
                    start = lastSpace + 1;
                    lastSpace = b;
                } else {
                    // No space to break at, so the word is cut before character i. The i > start
                    // condition above keeps at least one character on a line; without it, a
                    // character wider than maxWidth would emit empty lines forever.
                    emit(start, i);
                    start = i;
                }
            }
        }
        emit(start, b);
    };
    std::size_t begin = 0;
    // Runs one step past the last character to close the final paragraph. Text ending in '\n'
    // therefore gets an empty last line: "a\n" gives two.
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == U'\n') {
            paragraph(begin, i);
            begin = i + 1;
        }
    }
    return breaks;
}

const std::vector<Text::Break>& Text::Wrapped() const {
    // A negative width means no wrapping to BreakLines, so a rectangle of negative width is raised
    // to 0 to keep wrapping on.
    const float wrapWidth = m_wrap == HorizontalWrapMode::Wrap ? std::max(rectTransform().rect().width, 0.0f) : -1.0f;
    // Comparing the width catches a resized rectangle without anyone having to report it.
    if (!m_wrapped.valid || m_wrapped.wrapWidth != wrapWidth) {
        m_wrapped.breaks = BreakLines(wrapWidth);
        m_wrapped.wrapWidth = wrapWidth;
        m_wrapped.valid = true;
    }
    return m_wrapped.breaks;
}

float Text::preferredWidth() const {
    // Kept apart from the wrapped breaks, so that asking for both preferred sizes doesn't make
    // them evict each other. The rectangle plays no part here.
    if (!m_unwrapped.valid) {
        m_unwrapped.breaks = BreakLines(-1.0f);
        m_unwrapped.wrapWidth = -1.0f;
        m_unwrapped.valid = true;
    }
    float widest = 0.0f;
    for (const Break& b : m_unwrapped.breaks) widest = std::max(widest, b.width);
    return widest;
}

float Text::preferredHeight() const { return static_cast<float>(Wrapped().size()) * lineHeight(); }

std::vector<Text::Line> Text::lines() const {
    const std::u32string& cps = codePoints();
    const std::vector<Break>& breaks = Wrapped();
    const Rect r = rectTransform().rect();
    const float step = lineHeight();
    const float total = static_cast<float>(breaks.size()) * step;
    // y grows upwards, so the block is placed down from yMax. In a height of 100, two lines of 20
    // leave 60 free and Middle starts 30 below the top. Text taller than the rectangle makes the
    // free space negative, so Lower text sticks out above the top.
    const float top = r.yMax() - (r.height - total) * VerticalAlignment(m_alignment);
    const float ascent = font().Ascent(static_cast<float>(m_fontSize));
    std::vector<Line> out;
    out.reserve(breaks.size());
    for (std::size_t k = 0; k < breaks.size(); ++k) {
        const Break& b = breaks[k];
        Line line;
        line.text = Utf8::Encode(std::u32string_view(cps).substr(b.begin, b.end - b.begin));
        line.firstCharacter = b.begin;
        line.width = b.width;
        // The free width is shared out by alignment: a line of 120 in a width of 200 starts 40 in
        // when centred. The baseline lies one ascent below the line's top.
        line.baselineStart = Vector2(r.xMin() + (r.width - b.width) * HorizontalAlignment(m_alignment),
                                     top - static_cast<float>(k) * step - ascent);
        out.push_back(std::move(line));
    }
    return out;
}

const std::vector<Text::GlyphQuad>& Text::GlyphQuads() const {
    const Rect r = rectTransform().rect();
    // These are the inputs that can change without Invalidate being called; text, font and size
    // clear the valid flag instead.
    if (!m_quads.valid || m_quads.rect != r || m_quads.alignment != m_alignment ||
        m_quads.lineSpacing != m_lineSpacing || m_quads.wrap != m_wrap) {
        m_quads.quads = BuildGlyphQuads();
        m_quads.rect = r;
        m_quads.alignment = m_alignment;
        m_quads.lineSpacing = m_lineSpacing;
        m_quads.wrap = m_wrap;
        m_quads.valid = true;
    }
    return m_quads.quads;
}

std::vector<Text::GlyphQuad> Text::BuildGlyphQuads() const {
    std::vector<GlyphQuad> quads;
    const Font& f = font();
    // Without a usable atlas there is nothing to draw, and the check also keeps the division below
    // away from zero.
    if (!f.valid() || f.atlas().pixelSize <= 0.0f) return quads;
    const float size = static_cast<float>(m_fontSize);
    // Scales glyph boxes from atlas pixels to the element's units: size 14 with a pixelSize of 56
    // gives 0.25.
    const float s = size / f.atlas().pixelSize;
    for (const Line& line : lines()) {
        Vector2 pen = line.baselineStart;
        for (char32_t c : Utf8::Decode(line.text)) {
            // A missing glyph or one without width gets no quad, but the pen still moves by its
            // advance, matching the widths measured in codePoints.
            if (const FontGlyph* g = f.FindGlyph(c); g && g->x1 > g->x0) {
                quads.push_back({Rect::MinMaxRect(pen.x + g->x0 * s, pen.y + g->y0 * s, pen.x + g->x1 * s,
                                                  pen.y + g->y1 * s),
                                 Rect::MinMaxRect(g->u0, g->v0, g->u1, g->v1)});
            }
            pen.x += f.Advance(c, size);
        }
    }
    return quads;
}

// The font is a file path outside the content folder, so it stays a code setting.
void Text::Reflect(TypeBuilder<Text>& b) {
    EnumType<HorizontalWrapMode>({{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    b.Base<Graphic>()
        .Property("text", &Text::text, &Text::SetText)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("alignment", &Text::alignment, &Text::SetAlignment)
        .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Method("SetText", &Text::SetText);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Text)
// Text and layout groups both place content by it.
ENGINE_ENUM(Engine::TextAnchor, {"UpperLeft", Engine::TextAnchor::UpperLeft},
            {"UpperCenter", Engine::TextAnchor::UpperCenter}, {"UpperRight", Engine::TextAnchor::UpperRight},
            {"MiddleLeft", Engine::TextAnchor::MiddleLeft}, {"MiddleCenter", Engine::TextAnchor::MiddleCenter},
            {"MiddleRight", Engine::TextAnchor::MiddleRight}, {"LowerLeft", Engine::TextAnchor::LowerLeft},
            {"LowerCenter", Engine::TextAnchor::LowerCenter}, {"LowerRight", Engine::TextAnchor::LowerRight})
