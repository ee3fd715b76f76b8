/*
 * Exposes the state graph reference as a named field and registers the component class.
 */
#include "game_flow/DebugManager.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"

namespace Game {

void DebugManager::Reflect(Engine::TypeBuilder<DebugManager>& builder) {
    builder.Field("m_gameManager", &DebugManager::m_gameManager);
}

}  // namespace Game

ENGINE_COMPONENT(Game::DebugManager)
