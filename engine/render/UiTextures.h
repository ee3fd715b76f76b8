#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace Engine {

class Font;
class Image;
class Texture2D;

// The textures UI graphics draw with, kept on the CPU side so any renderer can use them.
//
// A font's texture is its coverage atlas as white with alpha = coverage, plus a few solid white rows
// past the atlas: plain-coloured rectangles sample those, so a label and the button behind it can go
// in one draw call. Atlas rows are stored top first, as the atlas has them, so glyph coordinates only
// need their v scaled by atlasVScale.
//
// Sprites named by GUID are loaded through the AssetDatabase serving the image's world, once; a sprite that cannot be
// loaded is logged once and its image draws as a plain colour.
class UiTextures {
public:
    struct FontTexture {
        Texture2D* texture = nullptr;  // null when the font has no atlas
        float atlasVScale = 1.0f;
        Vector2 whiteUv{0.0f};
    };

    UiTextures();
    ~UiTextures();
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    // The image's run-time texture, else its sprite; null for a plain colour.
    Texture2D* ForImage(const Image& image);
    const FontTexture& ForFont(const Font& font);

private:
    struct FontEntry {
        std::unique_ptr<Texture2D> texture;
        FontTexture info;
    };

    // By font file: the atlas depends on nothing else.
    std::unordered_map<std::string, FontEntry> m_fonts;
    // The last font asked for, since a frame asks for the same font over and over.
    const Font* m_lastFont = nullptr;
    const std::string* m_lastFontPath = nullptr;
    const FontTexture* m_lastFontTexture = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Texture2D>> m_sprites;  // null: failed, logged once
};

}  // namespace Engine
