/*
 * Keeps the fail panels in step with the flow by polling the fail state. LateUpdate picks at most
 * one step a frame: the restart offer on entry, the lose panel once the offer carries lose data,
 * nothing after leaving. Show alone opens and hides the panels, and it records the current one in
 * m_shown, which decides the next step.
 */
#include "game_flow/FailPanelOpener.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/LevelFailState.h"
#include "game_flow/LosePanel.h"
#include "game_flow/RestartPanel.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"

namespace Game {

using Zarvo::Meta::Core::UIPanels;

void FailPanelOpener::Reflect(Engine::TypeBuilder<FailPanelOpener>& builder) {
    builder.Field("m_restartDelay", &FailPanelOpener::m_restartDelay);
}

void FailPanelOpener::Inject(Engine::DiContainer& container) {
    m_failState = container.Resolve<LevelFailState>();
    m_uiManager = container.Resolve<Zarvo::Meta::Core::UIManager>();
}

void FailPanelOpener::LateUpdate() {
    if (!m_failState) return;
    if (!m_failState->IsOnState()) {
        Show(Shown::None);
        return;
    }
    if (m_shown == Shown::None) {
        Show(Shown::Restart);
        return;
    }
    // The lose panel is the last step and stays until the state is left.
    if (m_shown != Shown::Restart) return;
    const RestartPanel* offer = m_uiManager->IsShow(UIPanels::RestartPanel)
                                    ? m_uiManager->TryGetPanel<RestartPanel>(UIPanels::RestartPanel)
                                    : nullptr;
    if (offer && offer->LoseData()) Show(Shown::Lose);
}

void FailPanelOpener::Show(Shown what) {
    // LateUpdate asks for None on every frame outside the fail state; those repeats end here
    // without reaching the UI manager.
    if (what == m_shown) return;
    if (m_shown == Shown::Restart) m_uiManager->HidePanel(UIPanels::RestartPanel);
    if (m_shown == Shown::Lose) m_uiManager->HidePanel(UIPanels::LosePanel);
    m_shown = what;
    if (what == Shown::Restart) {
        auto data = std::make_shared<RestartPanelData>();
        data->Delay = m_restartDelay;
        m_uiManager->ShowPanel(UIPanels::RestartPanel, data);
    } else if (what == Shown::Lose) {
        m_uiManager->ShowPanel(UIPanels::LosePanel, std::make_shared<LosePanelData>());
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::FailPanelOpener)
