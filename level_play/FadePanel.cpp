/*
 * Registers the panel on top of its reflected base and adds no fields.
 */
#include "level_play/FadePanel.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void FadePanel::Reflect(Engine::TypeBuilder<FadePanel>& builder) { builder.Base<Zarvo::Meta::Core::UIPanel>(); }

}  // namespace Game

ENGINE_COMPONENT(Game::FadePanel)
