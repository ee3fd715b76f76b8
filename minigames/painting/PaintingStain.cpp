#include "minigames/painting/PaintingStain.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "minigames/painting/TextureExtensions.h"

namespace Game {

void PaintingStain::Reflect(Engine::TypeBuilder<PaintingStain>& builder) { builder.Base<Stain>(); }

void PaintingStain::Awake() { CountTarget(); }

// Counted at creation; a stain created before its renderer was wired counts at its first reading instead.
void PaintingStain::CountTarget() const {
    const std::shared_ptr<Engine::Material> material = StainMaterial();
    if (!material) return;
    const std::shared_ptr<Engine::Texture2D> main = material->mainTexture();
    m_targetPaintedPixels = main ? TextureExtensions::GetAllPixels(*main) : 0;
    m_targetCounted = true;
}

float PaintingStain::Progress() const {
    if (!m_targetCounted) CountTarget();
    return ProgressFrom(CleanedPixels(), m_targetPaintedPixels);
}

}  // namespace Game

ENGINE_COMPONENT(Game::PaintingStain)
