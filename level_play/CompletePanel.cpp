/*
 * Connects the continue button to the flow's IStateComplete. The click handler is attached while
 * the panel is enabled and is taken off by the first click or by OnDisable.
 */
#include "level_play/CompletePanel.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game_flow/IStateComplete.h"

namespace Game {

void CompletePanel::Reflect(Engine::TypeBuilder<CompletePanel>& builder) {
    builder.Base<Zarvo::Meta::Core::UIPanel>().Field("m_continueButton", &CompletePanel::m_continueButton);
}

void CompletePanel::Inject(Engine::DiContainer& container) {
    UIPanel::Inject(container);
    m_stateComplete = container.Resolve<IStateComplete>();
}

void CompletePanel::OnEnable() {
    if (Engine::Button* button = m_continueButton.Get()) button->onClick().Add(this, &CompletePanel::OnContinueClicked);
}

void CompletePanel::OnDisable() {
    if (Engine::Button* button = m_continueButton.Get()) button->onClick().Remove(this, &CompletePanel::OnContinueClicked);
}

void CompletePanel::OnContinueClicked() {
    // Detached before the state is told, so a second click, even during that call, finds no
    // handler; the next OnEnable attaches it again.
    if (Engine::Button* button = m_continueButton.Get()) button->onClick().Remove(this, &CompletePanel::OnContinueClicked);
    m_isContinueClicked = true;
    if (m_stateComplete) m_stateComplete->OnStateComplete();
}

}  // namespace Game

ENGINE_COMPONENT(Game::CompletePanel)
