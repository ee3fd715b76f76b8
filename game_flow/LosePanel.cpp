/*
 * Passes the player's choice after a loss to the flow: a restart is signalled through
 * IStateComplete, and a return to the menu goes through ILevelExit. The panel changes no level or
 * state itself. Both handlers need Inject to have run, as their pointers are null until then.
 */
#include "game_flow/LosePanel.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/IStateComplete.h"

namespace Game {

void LosePanel::Reflect(Engine::TypeBuilder<LosePanel>& builder) {
    builder.Base<Zarvo::Meta::Core::UIPanel>()
        .Method("OnRestartLevel", &LosePanel::OnRestartLevel)
        .Method("OnReturnToMenu", &LosePanel::OnReturnToMenu);
}

void LosePanel::Inject(Engine::DiContainer& container) {
    UiPanel::Inject(container);
    m_levelExit = container.Resolve<ILevelExit>();
    m_stateComplete = container.Resolve<IStateComplete>();
}

void LosePanel::OnRestartLevel() { m_stateComplete->OnStateComplete(); }

void LosePanel::OnReturnToMenu() { m_levelExit->OnReturnToMenu(); }

}  // namespace Game

ENGINE_COMPONENT(Game::LosePanel)
