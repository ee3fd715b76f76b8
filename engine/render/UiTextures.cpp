#include "engine/render/UiTextures.h"

#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {

// Transparent rows between the atlas and the white rows keep bilinear taps at a glyph packed against
// the atlas's last row from reaching the white.
constexpr int kGapRows = 2;
constexpr int kWhiteRows = 4;

std::unique_ptr<Texture2D> LoadSprite(const std::string& guid, AssetDatabase* database) {
    if (!database) {
        Log::Error("UI sprite '" + guid + "' cannot be loaded: no asset database is open; the image draws as a plain colour");
        return nullptr;
    }
    try {
        std::shared_ptr<ImageData> image = database->LoadNow<ImageData>(guid);
        if (!image) {
            Log::Error("UI sprite '" + guid + "' could not be loaded; the image draws as a plain colour");
            return nullptr;
        }
        // The pixels are copied into the texture, so the decoded image need not stay resident.
        auto texture = std::make_unique<Texture2D>(Texture2D::FromImage(*image));
        database->Release(guid);
        texture->SetName(guid);
        return texture;
    } catch (const std::exception& e) {
        Log::Error("UI sprite '" + guid + "' cannot be used: " + e.what() + "; the image draws as a plain colour");
        return nullptr;
    }
}

}  // namespace

UiTextures::UiTextures() = default;
UiTextures::~UiTextures() = default;

Texture2D* UiTextures::ForImage(const Image& image) {
    if (image.texture()) return image.texture().get();
    if (image.sprite().empty()) return nullptr;
    auto it = m_sprites.find(image.sprite());
    if (it == m_sprites.end()) {
        // Sprites come from the database serving the image's world.
        AssetDatabase* database = image.gameObject().world().services().Find<AssetDatabase>();
        it = m_sprites.emplace(image.sprite(), LoadSprite(image.sprite(), database)).first;
    }
    return it->second.get();
}

const UiTextures::FontTexture& UiTextures::ForFont(const Font& font) {
    // A font freed and another made at the same address would have another path.
    if (m_lastFont == &font && m_lastFontTexture && *m_lastFontPath == font.path()) return *m_lastFontTexture;
    auto it = m_fonts.find(font.path());
    if (it == m_fonts.end()) {
        FontEntry entry;
        const FontAtlas& atlas = font.atlas();
        if (atlas.width > 0 && atlas.height > 0) {
            const int height = atlas.height + kGapRows + kWhiteRows;
            entry.texture = std::make_unique<Texture2D>(atlas.width, height, Color32(255, 255, 255, 0));
            std::vector<Color32> pixels(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(height),
                                        Color32(255, 255, 255, 0));
            for (std::size_t i = 0; i < atlas.alpha.size(); ++i) pixels[i].a = atlas.alpha[i];
            for (std::size_t i = static_cast<std::size_t>(atlas.width) * (atlas.height + kGapRows); i < pixels.size(); ++i) {
                pixels[i].a = 255;
            }
            entry.texture->SetPixels(pixels);
            entry.texture->SetName("font atlas " + font.path());
            // Small text samples reduced copies of the atlas, so thin strokes keep their ink.
            entry.texture->SetFilterMode(FilterMode::Trilinear);
            entry.info.texture = entry.texture.get();
            entry.info.atlasVScale = static_cast<float>(atlas.height) / static_cast<float>(height);
            entry.info.whiteUv = Vector2(0.5f, (static_cast<float>(atlas.height + kGapRows) + kWhiteRows * 0.5f) /
                                                   static_cast<float>(height));
        }
        it = m_fonts.emplace(font.path(), std::move(entry)).first;
    }
    m_lastFont = &font;
    m_lastFontPath = &it->first;
    m_lastFontTexture = &it->second.info;
    return it->second.info;
}

}  // namespace Engine
