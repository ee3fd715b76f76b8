/*
 * Asks the UI manager for the coins panel once, when the component starts. Injection has to come
 * first, since without a manager the start does nothing, and no code here hides the panel again.
 */
#include "game_flow/CoinsPanelOpener.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanelData.h"
#include "meta/ui/UIPanels.h"

namespace Game {

void CoinsPanelOpener::Reflect(Engine::TypeBuilder<CoinsPanelOpener>& builder) { (void)builder; }

void CoinsPanelOpener::Inject(Engine::DiContainer& container) {
    m_uiManager = container.Resolve<Zarvo::Meta::Core::UIManager>();
}

void CoinsPanelOpener::Start() {
    if (m_uiManager) m_uiManager->ShowPanel(Zarvo::Meta::Core::UIPanels::CoinsPanel, std::make_shared<Zarvo::Meta::Core::UIPanelData>());
}

}  // namespace Game

ENGINE_COMPONENT(Game::CoinsPanelOpener)
