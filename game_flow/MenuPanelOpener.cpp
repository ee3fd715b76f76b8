/*
 * Polls once per late update whether the menu ought to be up and compares the answer with the one
 * it last acted on. Only a change reaches the UI manager, so a wait of many frames costs one show
 * and one hide.
 */
#include "game_flow/MenuPanelOpener.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/MenuPanel.h"
#include "game_flow/MenuState.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"

namespace Game {

void MenuPanelOpener::Reflect(Engine::TypeBuilder<MenuPanelOpener>& builder) { (void)builder; }

void MenuPanelOpener::Inject(Engine::DiContainer& container) {
    m_menuState = container.Resolve<MenuState>();
    m_gameConfig = container.Resolve<Zarvo::Meta::GameCore::GameCoreConfig>();
    m_uiManager = container.Resolve<Zarvo::Meta::Core::UIManager>();
}

void MenuPanelOpener::LateUpdate() {
    // Inject fills this pointer first, so null means nothing has been resolved yet and there is
    // nothing to poll.
    if (!m_menuState) return;
    const bool waiting = m_menuState->IsOnState() && m_gameConfig->ShowMenu;
    if (waiting == m_open) return;
    m_open = waiting;
    if (waiting) {
        m_uiManager->ShowPanel(Zarvo::Meta::Core::UIPanels::MenuPanel, std::make_shared<MenuPanelData>());
    } else {
        m_uiManager->HidePanel(Zarvo::Meta::Core::UIPanels::MenuPanel);
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::MenuPanelOpener)
