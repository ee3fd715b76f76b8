/*
 * Scores a stain as cleared alpha map pixels over the map's full pixel count, scaled by Stain's
 * goal.
 */
#include "minigames/painting/BloodStain.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void BloodStain::Reflect(Engine::TypeBuilder<BloodStain>& builder) { builder.Base<Stain>(); }

float BloodStain::Progress() const { return ProgressFrom(CleanedPixels(), AlphaMapPixels()); }

}  // namespace Game

ENGINE_COMPONENT(Game::BloodStain)
