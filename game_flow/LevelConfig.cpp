/*
 * Registers the base of level data assets, which reflects no fields itself.
 */
#include "game_flow/LevelConfig.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void LevelConfig::Reflect(Engine::TypeBuilder<LevelConfig>&) {}

}  // namespace Game

ENGINE_ASSET(Game::LevelConfig)
