/*
 * Turns a button press or an elapsed countdown into the hub's state-complete signal. Initialize
 * loads the countdown, Tick runs it down by frame time, and both routes end in OnContinue.
 */
#include "game_flow/PlaceholderCompletePanel.h"

#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/IStateComplete.h"

namespace Game {

void PlaceholderCompletePanel::Reflect(Engine::TypeBuilder<PlaceholderCompletePanel>& builder) {
    builder.Base<Zarvo::Meta::Core::UIPanel>()
        .Field("m_autoContinueAfter", &PlaceholderCompletePanel::m_autoContinueAfter)
        .Method("OnContinue", &PlaceholderCompletePanel::OnContinue);
}

void PlaceholderCompletePanel::Inject(Engine::DiContainer& container) {
    UIPanel::Inject(container);
    m_stateComplete = container.Resolve<IStateComplete>();
}

void PlaceholderCompletePanel::Initialize(std::shared_ptr<Zarvo::Meta::Core::UIPanelData> data) {
    UIPanel::Initialize(std::move(data));
    // Reloaded on each Initialize, so a panel shown again counts its full time from the start.
    m_timeLeft = m_autoContinueAfter;
}

void PlaceholderCompletePanel::Tick() {
    UIPanel::Tick();
    // Covers both a timer that was never set and one that has run out, which limits the automatic
    // press to one per Initialize.
    if (m_timeLeft <= 0.0f) return;
    m_timeLeft -= Engine::Time::deltaTime();
    if (m_timeLeft <= 0.0f) OnContinue();
}

void PlaceholderCompletePanel::OnContinue() { m_stateComplete->OnStateComplete(); }

}  // namespace Game

ENGINE_COMPONENT(Game::PlaceholderCompletePanel)
