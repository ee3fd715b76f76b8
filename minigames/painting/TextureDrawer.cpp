/*
 * Builds a stain's mask, binds it to the renderer's own material and erases it stamp by stamp.
 * Enabling the component runs InitializeAlphaTexture; before that, stamping and wiping have no
 * mask to work on and return early. DrawTexture then only records a stamp, and LateUpdate has
 * UpdateAlphaTexture put it into the mask. The two share m_settled, which lets a resting brush
 * cost a comparison instead of a stamp.
 */
#include "minigames/painting/TextureDrawer.h"

#include <algorithm>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "minigames/painting/BrushData.h"
#include "minigames/painting/TextureExtensions.h"

namespace Game {

void TextureDrawer::Reflect(Engine::TypeBuilder<TextureDrawer>& builder) {
    builder.Field("m_maskWidth", &TextureDrawer::m_maskWidth)
        .Field("m_maskHeight", &TextureDrawer::m_maskHeight)
        .Field("m_initializeFromMaterial", &TextureDrawer::m_initializeFromMaterial)
        .Method("InitializeAlphaTexture", &TextureDrawer::InitializeAlphaTexture)
        .Method("WipeClean", &TextureDrawer::WipeClean);
}

void TextureDrawer::OnEnable() { InitializeAlphaTexture(); }

void TextureDrawer::LateUpdate() { UpdateAlphaTexture(); }

void TextureDrawer::DrawTexture(Engine::Vector2 textureCoord, const std::shared_ptr<BrushData>& brushData) {
    // The settled record holds no position, size or angle, so it has to be dropped here: otherwise
    // a new stamp over an unchanged mask would be taken for the old one and skipped.
    m_settled.reset();
    m_brush = brushData;
    Engine::BrushStamp stamp;
    stamp.centreUV = textureCoord;
    // A brushSize of 2 gives 0.5, half the mask's width. A negative size or missing brush data
    // gives 0, which UpdateAlphaTexture does not stamp.
    stamp.size = std::max(0.0f, brushData ? brushData->brushSize : 0.0f) * kMaskWidthPerBrushSize;
    stamp.rotationDegrees = brushData ? brushData->brushRotation : 0.0f;
    stamp.color = Engine::Color32(0, 0, 0, 0);
    stamp.channels = Engine::Channels::All;
    stamp.blend = Engine::BrushBlend::Lerp;
    stamp.strength = 1.0f;
    stamp.sampling = Engine::BrushSampling::Bilinear;
    m_heldStamp = stamp;
}

void TextureDrawer::InitializeAlphaTexture() {
    m_settled.reset();
    // A stamp held from before would otherwise mark the fresh mask at the next LateUpdate.
    m_heldStamp.reset();

    Engine::MeshRenderer* renderer = GetComponentInChildren<Engine::MeshRenderer>();
    const std::shared_ptr<Engine::Material> surface = renderer ? renderer->sharedMaterial() : nullptr;
    const std::shared_ptr<Engine::Texture2D> mainTexture = surface ? surface->mainTexture() : nullptr;

    m_initializationMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kTransparent));
    m_initializationMaterial->SetBlend(Engine::BlendFactor::SrcAlpha, Engine::BlendFactor::OneMinusSrcAlpha);
    m_initializationMaterial->SetMainTexture(mainTexture);
    m_initializationColor = Engine::Color32(0, 0, 0, 255);

    // Each side is settled on its own: m_maskWidth 128 and m_maskHeight 0 with a 512x256 main
    // texture give a 128x256 mask.
    const int width = m_maskWidth > 0 ? m_maskWidth : (mainTexture ? mainTexture->width() : kDefaultMaskSize);
    const int height = m_maskHeight > 0 ? m_maskHeight : (mainTexture ? mainTexture->height() : kDefaultMaskSize);
    if (!m_alphaTexture || m_alphaTexture->width() != width || m_alphaTexture->height() != height) {
        // Replacing the mask destroys the old one, so pointers taken earlier from alphaTexture()
        // must be fetched again. The red channel and limit passed here are those TextureExtensions
        // checks before it relies on the mask's own count.
        m_alphaTexture = std::make_unique<Engine::PaintableTexture>(
            width, height, m_initializationColor, TextureExtensions::kRedChannel, TextureExtensions::kTransparentMaxRed,
            Engine::PaintedWhen::AtOrBelow);
    } else {
        m_alphaTexture->Fill(m_initializationColor);
    }
    // An empty source has no pixel to sample: the clamp in FillFromMaterial would end at index -1.
    if (m_initializeFromMaterial && mainTexture && mainTexture->width() > 0 && mainTexture->height() > 0) {
        FillFromMaterial(*mainTexture);
    }

    if (renderer) {
        // The mask belongs to this stain alone, so it goes on the renderer's own material, not on
        // the shared one read above.
        if (const std::shared_ptr<Engine::Material> own = renderer->material()) own->SetTexture(kAlphaMap, m_alphaTexture->texture());
    }
}

// What drawing the initialisation material over the opaque-black initialisation colour gives: the main
// texture alpha-blended onto black, point-sampled at each mask pixel's centre. The mask stays opaque, so
// the stain shows everywhere its own texture does until it is wiped.
void TextureDrawer::FillFromMaterial(const Engine::Texture2D& source) {
    const int width = m_alphaTexture->width();
    const int height = m_alphaTexture->height();
    Engine::Texture2D blended(width, height, m_initializationColor);
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Doubling a 4-pixel source to 8, y = 3 gives 3.5 * 4 / 8 = 1.75, so row 1. The min keeps
        // a rounded-up result inside the source.
        const int sy = std::min(source.height() - 1, static_cast<int>((y + 0.5f) * source.height() / height));
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(source.width() - 1, static_cast<int>((x + 0.5f) * source.width() / width));
            const Engine::Color32 c = source.GetPixel(sx, sy);
            const auto over = [&c](std::uint8_t channel) {
                // Adding 127 rounds to the nearest step. Faint dirt can start out as transparent:
                // red 200 at alpha 32 gives 25, while at alpha 33 it gives 26 and counts as
                // opaque.
                return static_cast<std::uint8_t>((channel * c.a + 127) / 255);
            };
            pixels[static_cast<std::size_t>(y) * width + x] = Engine::Color32(over(c.r), over(c.g), over(c.b), 255);
        }
    }
    blended.SetPixels(pixels);
    m_alphaTexture->FillFrom(blended);
}

// Needs an existing mask, which the caller checks. Without a brush image the pointer is null and
// the version 0, so such inputs still compare equal from frame to frame.
TextureDrawer::SettledStamp TextureDrawer::CurrentStampInputs() const {
    std::shared_ptr<const Engine::Texture2D> brushTexture = m_brush ? m_brush->brushTexture : nullptr;
    const std::uint64_t brushVersion = brushTexture ? brushTexture->version() : 0;
    return SettledStamp{m_alphaTexture->texture()->version(), std::move(brushTexture), brushVersion};
}

void TextureDrawer::UpdateAlphaTexture() {
    if (!m_alphaTexture || !m_heldStamp) return;
    SettledStamp inputs = CurrentStampInputs();
    if (m_settled == inputs) return;

    const Engine::Brush* shape = m_brush ? &m_brush->Shape() : nullptr;
    if (!shape || shape->empty()) {
        // A brush without a shape texture still wipes: a round stamp reads as the obvious default.
        if (m_fallbackShape.empty()) m_fallbackShape = Engine::Brush::Disc(32);
        shape = &m_fallbackShape;
    }
    if (m_heldStamp->size > 0.0f) m_alphaTexture->Stamp(*shape, *m_heldStamp);
    // The inputs were taken before the stamp, so an equal version means it changed nothing. If a
    // stamp moves the version from 7 to 8, the next frame stamps again; if it then stays at 8,
    // later frames return early.
    if (m_alphaTexture->texture()->version() == inputs.maskVersion) m_settled = std::move(inputs);
}

void TextureDrawer::WipeClean() {
    if (!m_alphaTexture) return;
    // Red 0 everywhere makes the whole mask count as transparent. A held stamp stays held, but it
    // draws towards this same colour.
    m_alphaTexture->Fill(Engine::Color32(0, 0, 0, 0));
}

}  // namespace Game

ENGINE_COMPONENT(Game::TextureDrawer)
