/*
 * Joins the panel base to the shared level controls; injection and ticking run the panel's step
 * first, then the controls'.
 */
#include "game_flow/DebugPanel.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/DebugControlsReflection.h"

namespace Game {

void DebugPanel::Reflect(Engine::TypeBuilder<DebugPanel>& builder) {
    builder.Base<Zarvo::Meta::Core::UIPanel>();
    ReflectDebugLevelControls(builder);
}

void DebugPanel::Inject(Engine::DiContainer& container) {
    UiPanel::Inject(container);
    InjectControls(container);
}

void DebugPanel::Tick() {
    UiPanel::Tick();
    RefreshOverlay();
}

// With no panel data there is no graph, and the refresh hides the buttons.
Engine::Animator* DebugPanel::StateGraph() const { return Data() ? Data()->GameManager.Get() : nullptr; }

}  // namespace Game

ENGINE_COMPONENT(Game::DebugPanel)
