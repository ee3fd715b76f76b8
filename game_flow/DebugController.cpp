#include "game_flow/DebugController.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/DebugControlsReflection.h"
#include "game_flow/DebugManager.h"

namespace Game {

void DebugController::Reflect(Engine::TypeBuilder<DebugController>& builder) {
    builder.Field("m_debugManager", &DebugController::m_debugManager);
    ReflectDebugLevelControls(builder);
}

void DebugController::Inject(Engine::DiContainer& container) {
    InjectControls(container);
    if (std::shared_ptr<DebugManager> manager = container.TryResolve<DebugManager>()) m_debugManager = manager.get();
}

void DebugController::Update() { RefreshOverlay(); }

Engine::Animator* DebugController::StateGraph() const {
    const DebugManager* manager = m_debugManager.Get();
    return manager ? manager->GameManager() : nullptr;
}

}  // namespace Game

ENGINE_COMPONENT(Game::DebugController)
