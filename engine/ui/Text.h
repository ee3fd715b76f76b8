#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class HorizontalWrapMode { Wrap, Overflow };

// A string drawn with a TrueType font. Lines break at '\n' and, with Wrap, where the next word would
// pass the rectangle's width (at a space; a word wider than the whole line breaks between
// characters). Lines are laid out from the font's metrics: each is lineHeight * lineSpacing tall and
// placed in the rectangle by alignment. Kerning is not applied.
class Text : public Graphic, public ILayoutElement {
public:
    static void Reflect(TypeBuilder<Text>& b);
    struct Line {
        std::string text;            // UTF-8, without the break and trailing spaces
        std::size_t firstCharacter;  // index of its first code point in the whole text
        float width;
        Vector2 baselineStart;  // pen position of its first glyph, in the element's local space
    };
    // One drawn character, in the element's local space.
    struct GlyphQuad {
        Rect position;
        Rect uv;  // in the font atlas
    };

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    // The TrueType file; Font::kDefaultPath until set. Resolved through the UISystem's font cache.
    const std::string& fontPath() const { return m_fontPath; }
    void SetFontPath(std::string path);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);  // at least 1
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    HorizontalWrapMode horizontalOverflow() const { return m_wrap; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);

    // Loaded on first use; a font whose file is missing measures everything as zero.
    const Font& font() const;
    // Baseline to baseline, in this element's units.
    float lineHeight() const;

    // The text as it is laid out in the current rectangle.
    std::vector<Line> lines() const;
    // Kept until the text, its font settings, alignment, spacing or rectangle change, so a renderer
    // can ask every frame for nothing.
    const std::vector<GlyphQuad>& GlyphQuads() const;

    // Widest line without wrapping (only '\n' breaks); and the height of the text wrapped to the
    // current width (or unwrapped with Overflow).
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

private:
    struct Break {
        std::size_t begin;  // code point range, trailing spaces excluded
        std::size_t end;
        float width;
    };
    struct Layout {
        bool valid = false;
        float wrapWidth = 0.0f;  // the width it was wrapped to (negative: not wrapped)
        std::vector<Break> breaks;
    };

    const std::u32string& codePoints() const;
    std::vector<Break> BreakLines(float maxWidth) const;  // negative maxWidth: no wrapping
    const std::vector<Break>& Wrapped() const;
    void Invalidate();
    std::vector<GlyphQuad> BuildGlyphQuads() const;

    std::string m_text;
    std::string m_fontPath = Font::kDefaultPath;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_wrap = HorizontalWrapMode::Wrap;
    float m_lineSpacing = 1.0f;

    mutable std::shared_ptr<const Font> m_font;
    mutable std::u32string m_codePoints;
    mutable bool m_decoded = false;
    mutable std::vector<float> m_prefix;  // m_prefix[i]: advance of the first i code points
    mutable Layout m_unwrapped;
    mutable Layout m_wrapped;
    struct QuadCache {
        bool valid = false;
        Rect rect;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0.0f;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        std::vector<GlyphQuad> quads;
    };
    mutable QuadCache m_quads;
};

}  // namespace Engine
