/*
 * Registers the manager base, which reflects no fields of its own.
 */
#include "level_play/BaseManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void BaseManager::Reflect(Engine::TypeBuilder<BaseManager>&) {}

}  // namespace Game

ENGINE_COMPONENT(Game::BaseManager)
