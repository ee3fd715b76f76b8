/*
 * Completes the level straight from Start by passing -1 to the inherited OnLevelCompleted, and
 * reflects no extra fields.
 */
#include "level_play/AutoCompleteLevel.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void AutoCompleteLevel::Reflect(Engine::TypeBuilder<AutoCompleteLevel>& builder) { builder.Base<PuzzleLevelInfo>(); }

void AutoCompleteLevel::Start() { OnLevelCompleted(-1); }

}  // namespace Game

ENGINE_COMPONENT(Game::AutoCompleteLevel)
