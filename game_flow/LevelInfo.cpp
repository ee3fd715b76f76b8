/*
 * Registers the untyped level base under a name without template brackets; it reflects no fields.
 */
#include "game_flow/LevelInfo.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void LevelInfo<>::Reflect(Engine::TypeBuilder<LevelInfo<>>& /*builder*/) {}

LevelInfo<>::~LevelInfo() = default;

}  // namespace Game

ENGINE_COMPONENT_AS(Game::LevelInfo<>, "Game::LevelInfo")
