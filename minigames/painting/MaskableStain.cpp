#include "minigames/painting/MaskableStain.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "minigames/painting/TextureExtensions.h"

namespace Game {

void MaskableStain::Reflect(Engine::TypeBuilder<MaskableStain>& builder) {
    builder.Base<Stain>().Field("m_calculateAllPixels", &MaskableStain::m_calculateAllPixels);
}

void MaskableStain::Awake() { CountTarget(); }

// Counted at creation; a stain created before its renderer was wired counts at its first reading instead.
void MaskableStain::CountTarget() const {
    const std::shared_ptr<Engine::Material> material = StainMaterial();
    if (!material) return;
    const std::shared_ptr<Engine::Texture2D> mask = material->GetTexture(kMaskTexture);
    m_targetPaintedPixels = 0;
    if (mask) {
        // Opaque and transparent together are every pixel: no scan needed for that.
        m_targetPaintedPixels = m_calculateAllPixels ? TextureExtensions::GetAllPixels(*mask)
                                                     : TextureExtensions::GetOpaquePixels(*mask);
    }
    m_targetCounted = true;
}

float MaskableStain::Progress() const {
    if (!m_targetCounted) CountTarget();
    return ProgressFrom(CleanedPixels(), m_targetPaintedPixels);
}

}  // namespace Game

ENGINE_COMPONENT(Game::MaskableStain)
