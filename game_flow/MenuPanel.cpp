/*
 * Forwards the start action to the flow through IStateComplete and keeps no state of its own
 * beyond that pointer. Inject has to run before OnStartGame, which dereferences it unchecked.
 */
#include "game_flow/MenuPanel.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/IStateComplete.h"

namespace Game {

void MenuPanel::Reflect(Engine::TypeBuilder<MenuPanel>& builder) {
    builder.Base<Zarvo::Meta::Core::UIPanel>().Method("OnStartGame", &MenuPanel::OnStartGame);
}

void MenuPanel::Inject(Engine::DiContainer& container) {
    UiPanel::Inject(container);
    m_stateComplete = container.Resolve<IStateComplete>();
}

void MenuPanel::OnStartGame() { m_stateComplete->OnStateComplete(); }

}  // namespace Game

ENGINE_COMPONENT(Game::MenuPanel)
