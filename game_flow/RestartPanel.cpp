#include "game_flow/RestartPanel.h"

#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/ILevelResult.h"

namespace Game {

void RestartPanel::Reflect(Engine::TypeBuilder<RestartPanel>& builder) {
    builder.Base<Zarvo::Meta::Core::UIPanel>().Method("OnRestart", &RestartPanel::OnRestart);
}

void RestartPanel::Inject(Engine::DiContainer& container) {
    UiPanel::Inject(container);
    m_levelResult = container.Resolve<ILevelResult>();
}

void RestartPanel::Initialize(std::shared_ptr<Zarvo::Meta::Core::UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    m_currentTime = Data() ? Data()->Delay : 0.0f;
    m_loseData.reset();
}

void RestartPanel::Tick() {
    UiPanel::Tick();
    // Only a running countdown can run out, so it does so once; a delay of 0 or less never starts one.
    if (m_currentTime <= 0.0f) return;
    m_currentTime -= Engine::Time::deltaTime();
    if (m_currentTime <= 0.0f) OnLevelFail();
}

void RestartPanel::OnRestart() { m_levelResult->OnLevelRestart(); }

void RestartPanel::OnLevelFail() { m_loseData = std::make_shared<LosePanelData>(); }

}  // namespace Game

ENGINE_COMPONENT(Game::RestartPanel)
