#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// One glyph of a font atlas. Quad corners are relative to the pen on the baseline, y up, in pixels
// at the atlas's pixel size; texture coordinates are 0..1 with v growing downwards (image rows).
struct FontGlyph {
    char32_t codePoint = 0;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float advance = 0.0f;
};

// An 8-bit coverage image holding the printable ASCII and Latin-1 glyphs, for the renderer.
struct FontAtlas {
    int width = 0;
    int height = 0;
    float pixelSize = 0.0f;  // em size the glyphs were rasterised at
    std::vector<std::uint8_t> alpha;
    std::vector<FontGlyph> glyphs;  // sorted by code point
};

// A TrueType font read from a file. Sizes are em sizes in pixels: a 40 px font has 40 px per em.
// Measuring uses the font's own metrics, so it is exact at every size and needs no atlas. A font
// whose file could not be read is still a Font: it logs the failure once, when loaded, and then
// measures every string as zero.
class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kAtlasPixelSize = 32.0f;

    // Reads and bakes the file; prefer UISystem::LoadFont, which does that once per path.
    static std::shared_ptr<const Font> Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return m_impl != nullptr; }
    const std::string& path() const { return m_path; }

    // Horizontal advance of one character; characters the font lacks advance like its missing-glyph box.
    float Advance(char32_t codePoint, float fontSize) const;
    // Distance from the baseline up to the top of the tallest glyphs / down to the lowest (negative).
    float Ascent(float fontSize) const;
    float Descent(float fontSize) const;
    // Baseline to baseline: ascent - descent + the font's line gap.
    float LineHeight(float fontSize) const;

    // Baked on first use; empty for a font that could not be read.
    const FontAtlas& atlas() const;
    const FontGlyph* FindGlyph(char32_t codePoint) const;

private:
    struct Impl;
    explicit Font(std::string path);

    std::string m_path;
    std::unique_ptr<Impl> m_impl;  // null when the file could not be used
    mutable FontAtlas m_atlas;
    mutable bool m_atlasBaked = false;
};

}  // namespace Engine
