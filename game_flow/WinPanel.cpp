/*
 * Forwards three reflected handlers to the flow interfaces that Inject resolves, and decides
 * nothing itself.
 */
#include "game_flow/WinPanel.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/IStateComplete.h"

namespace Game {

void WinPanel::Reflect(Engine::TypeBuilder<WinPanel>& builder) {
    // The strings are the names the handlers are reflected under, so a renamed method must keep
    // its string for data that refers to it.
    builder.Base<Zarvo::Meta::Core::UIPanel>()
        .Method("OnNextLevel", &WinPanel::OnNextLevel)
        .Method("OnRestartLevel", &WinPanel::OnRestartLevel)
        .Method("OnReturnToMenu", &WinPanel::OnReturnToMenu);
}

void WinPanel::Inject(Engine::DiContainer& container) {
    UiPanel::Inject(container);
    m_levelExit = container.Resolve<ILevelExit>();
    m_levelResult = container.Resolve<ILevelResult>();
    m_stateComplete = container.Resolve<IStateComplete>();
}

// The handlers use their pointers unchecked, so Inject must have run before a click arrives.
void WinPanel::OnNextLevel() { m_stateComplete->OnStateComplete(); }

void WinPanel::OnRestartLevel() { m_levelResult->OnLevelRestart(); }

void WinPanel::OnReturnToMenu() { m_levelExit->OnReturnToMenu(); }

}  // namespace Game

ENGINE_COMPONENT(Game::WinPanel)
