/*
 * Turns an authored image into a texture, and that texture into a stamp shape on demand. Shape
 * compares the texture's identity and version with those of its last build, so a swapped texture
 * or a new version causes one rebuild and other calls return the cached shape.
 */
#include "minigames/painting/BrushData.h"

#include "engine/assets/ImageData.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Texture2D.h"

namespace Game {

void BrushData::Reflect(Engine::TypeBuilder<BrushData>& builder) {
    builder
        .Property(
            "brushTexture", [](const BrushData& b) { return b.m_brushImage; },
            [](BrushData& b, std::shared_ptr<Engine::ImageData> image) {
                b.m_brushImage = image;
                b.brushTexture = image ? std::make_shared<Engine::Texture2D>(Engine::Texture2D::FromImage(*image)) : nullptr;
            })
        .Field("brushSize", &BrushData::brushSize)
        .Field("brushRotation", &BrushData::brushRotation);
}

const Engine::Brush& BrushData::Shape() const {
    if (!brushTexture) {
        if (!m_shape.empty()) m_shape = Engine::Brush();
        // Forgetting the source matters when the same texture is later put back: it would
        // otherwise match and leave the emptied shape in use.
        m_shapeSource.reset();
        return m_shape;
    }
    // A weak handle, so a new texture that happens to reuse a freed one's address is still seen as new.
    if (m_shapeSource.lock() != brushTexture || brushTexture->version() != m_shapeVersion) {
        m_shape = Engine::Brush::FromTexture(*brushTexture, 3);
        m_shapeSource = brushTexture;
        m_shapeVersion = brushTexture->version();
    }
    return m_shape;
}

}  // namespace Game

ENGINE_ASSET(Game::BrushData)
