#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/core/Log.h"

namespace Engine {

struct Font::Impl {
    std::vector<unsigned char> data;  // stb_truetype reads straight from it, so it lives as long as the font
    stbtt_fontinfo info{};
    float scalePerPixel = 0.0f;  // font units to pixels for a 1 px em
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

namespace {
constexpr int kAtlasWidth = 512;
constexpr int kAtlasHeight = 1024;
// Glyphs are packed this many pixels apart, and each glyph's quad reaches kGlyphMargin of them past its
// ink: text drawn much smaller than the atlas samples its reduced copies, where a thin stroke (the
// stem of an "i") has spread into its margin; a tight quad would cut that off and the stroke vanish.
constexpr int kAtlasPadding = 6;
constexpr float kGlyphMargin = 2.0f;
struct GlyphRange {
    int first;
    int count;
};
// Printable ASCII and the printable half of Latin-1: what the game's texts and player names use.
constexpr std::array<GlyphRange, 2> kAtlasRanges{{{32, 95}, {160, 96}}};
}  // namespace

Font::Font(std::string path) : m_path(std::move(path)) {}
Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> font(new Font(path));
    auto impl = std::make_unique<Impl>();
    // Opening at the end lets tellg report the file size before the seek back to the start.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (file) {
        const std::streamsize size = file.tellg();
        if (size > 0) {
            impl->data.resize(static_cast<std::size_t>(size));
            file.seekg(0);
            file.read(reinterpret_cast<char*>(impl->data.data()), size);
        }
    }
    // Catches a failed open, a short read (which sets the stream's fail state) and an empty file
    // alike.
    if (!file || impl->data.empty()) {
        Log::Error("Font file '" + path + "' could not be read; text using it measures as zero");
        return font;
    }
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("Font file '" + path + "' is not a TrueType font; text using it measures as zero");
        return font;
    }
    impl->scalePerPixel = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // Handed over only after every step has succeeded, so a non-null m_impl means the metrics are
    // usable.
    font->m_impl = std::move(impl);
    return font;
}

const FontAtlas& Font::atlas() const {
    // Baked on first use: measuring needs only the metrics, and most fonts are measured long before
    // (or without ever) being drawn.
    if (m_atlasBaked || !m_impl) return m_atlas;
    m_atlasBaked = true;
    FontAtlas& atlas = m_atlas;
    atlas.width = kAtlasWidth;
    atlas.height = kAtlasHeight;
    atlas.pixelSize = kAtlasPixelSize;
    atlas.alpha.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas.alpha.data(), kAtlasWidth, kAtlasHeight, 0, kAtlasPadding, nullptr)) {
        Log::Warning("Font '" + m_path + "': the glyph atlas could not be built; text using it will not be drawn");
        return m_atlas;
    }
    for (const GlyphRange& range : kAtlasRanges) {
        std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(range.count));
        if (!stbtt_PackFontRange(&pack, m_impl->data.data(), 0, STBTT_POINT_SIZE(kAtlasPixelSize), range.first,
                                 range.count, packed.data())) {
            Log::Warning("Font '" + m_path + "': the atlas is too small for every glyph; some will not be drawn");
        }
        for (int i = 0; i < range.count; ++i) {
            const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
            FontGlyph glyph;
            glyph.codePoint = static_cast<char32_t>(range.first + i);
            // An empty glyph (the space) keeps its empty box.
            const float m = p.x1 > p.x0 ? kGlyphMargin : 0.0f;
            glyph.x0 = p.xoff - m;
            glyph.x1 = p.xoff2 + m;
            glyph.y0 = -p.yoff2 - m;  // stb measures y downwards
            glyph.y1 = -p.yoff + m;
            glyph.u0 = (p.x0 - m) / static_cast<float>(kAtlasWidth);
            glyph.v0 = (p.y0 - m) / static_cast<float>(kAtlasHeight);
            glyph.u1 = (p.x1 + m) / static_cast<float>(kAtlasWidth);
            glyph.v1 = (p.y1 + m) / static_cast<float>(kAtlasHeight);
            glyph.advance = p.xadvance;
            atlas.glyphs.push_back(glyph);
        }
    }
    stbtt_PackEnd(&pack);
    return m_atlas;
}

float Font::Advance(char32_t codePoint, float fontSize) const {
    if (!m_impl) return 0.0f;
    // A code point the font lacks gives glyph 0, so it is measured with the width of the font's
    // missing-glyph shape.
    const int glyph = stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codePoint));
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, glyph, &advance, &leftBearing);
    // With 1000 units to the em, an advance of 500 at size 20 is 10 pixels.
    return static_cast<float>(advance) * m_impl->scalePerPixel * fontSize;
}

float Font::Ascent(float fontSize) const {
    return m_impl ? static_cast<float>(m_impl->ascent) * m_impl->scalePerPixel * fontSize : 0.0f;
}

float Font::Descent(float fontSize) const {
    return m_impl ? static_cast<float>(m_impl->descent) * m_impl->scalePerPixel * fontSize : 0.0f;
}

float Font::LineHeight(float fontSize) const {
    if (!m_impl) return 0.0f;
    // Descent is normally negative, so subtracting it adds the depth below the baseline: 800 -
    // (-200) + 100 gives 1100 units.
    return static_cast<float>(m_impl->ascent - m_impl->descent + m_impl->lineGap) * m_impl->scalePerPixel * fontSize;
}

const FontGlyph* Font::FindGlyph(char32_t codePoint) const {
    const FontAtlas& baked = atlas();
    const auto it = std::lower_bound(baked.glyphs.begin(), baked.glyphs.end(), codePoint,
                                     [](const FontGlyph& g, char32_t c) { return g.codePoint < c; });
    // lower_bound finds the first entry not below the code point, which may be a different one,
    // hence the equality test. The pointer refers into the font's own atlas, so it must not
    // outlive the font.
    return it != baked.glyphs.end() && it->codePoint == codePoint ? &*it : nullptr;
}

}  // namespace Engine
