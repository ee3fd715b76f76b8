#include "game_flow/LevelCompleteState.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/di/DiContainer.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/GameState.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/IStateComplete.h"
#include "game_flow/LevelLoader.h"
#include "meta/modules/ContractBindings.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"

namespace Game {

using Zarvo::Meta::Core::UIPanels;

void LevelCompleteState::InjectFields(Engine::DiContainer& container) {
    m_uiManager = container.Resolve<Zarvo::Meta::Core::UIManager>();
    m_levelLoader = container.Resolve<LevelLoader>();
    m_levelExit = container.Resolve<ILevelExit>();
    m_levelResult = container.Resolve<ILevelResult>();
    m_stateComplete = container.Resolve<IStateComplete>();
}

void LevelCompleteState::OnEnter() {
    m_isLeaving = false;
    // Read from the catalogue, not from the panel: a fade still going from an earlier level would say
    // yes for a level that ended without one.
    const auto& won = CurrentLevelConfig().SubLevels;
    m_endedUnderFade = !won.empty() && won.back().UseFade;
    m_levelExit->OnReturnToMenuEvent().Add(this, &LevelCompleteState::OnReturnToMenu);
    m_levelResult->OnLevelRestartEvent().Add(this, &LevelCompleteState::OnLevelRestart);
    m_stateComplete->OnStateCompleteEvent().Add(this, &LevelCompleteState::OnStateComplete);

    Zarvo::Meta::GameCore::Data& data = m_gameManagerData->Data();
    data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() + 1);
    m_gameManagerData->Save();
    // The new index is the 1-based number of the level just won.
    m_levelResult->OnLevelSetComplete(data.CurrentLevelIndex.Value());

    if (m_gameConfig->LevelPreLoads) m_levelLoader->PreLoadLevel(GetSubLevelConfig(0));
    if (m_levelLoader->IsLevelShowed() && m_gameConfig->UnloadLevelBeforeResult) m_levelLoader->UnloadLevel();
    m_uiManager->HidePanel(UIPanels::GamePanel);
    m_uiManager->ShowPanel(UIPanels::CompletePanel, std::shared_ptr<Zarvo::Meta::Core::UIPanelData>());
    m_sounds.Play("SfxLevelComplete");
}

void LevelCompleteState::OnStateComplete() { Leave(GameState::OnNext); }

void LevelCompleteState::OnLevelRestart() {
    if (m_isLeaving) return;
    Zarvo::Meta::GameCore::Data& data = m_gameManagerData->Data();
    data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() - 1);
    m_gameManagerData->Save();
    Leave(GameState::OnNext);
}

void LevelCompleteState::OnReturnToMenu() { Leave(GameState::ToMenu); }

void LevelCompleteState::Leave(const char* trigger) {
    if (m_isLeaving) return;
    m_isLeaving = true;
    // Under a fade the panel stays up over it until the next level's first sub-level is shown, which
    // takes both away together: hidden first, it would leave the screen an empty cream for a moment.
    if (trigger == GameState::OnNext && m_endedUnderFade) {
        StateMachine().SetTrigger(trigger);
        return;
    }
    m_uiManager->HidePanel(
        UIPanels::CompletePanel,
        [stateMachine = m_animator, trigger] {
            if (Engine::Animator* animator = stateMachine.Get()) animator->SetTrigger(trigger);
        },
        false);
}

void LevelCompleteState::OnExit() {
    m_stateComplete->OnStateCompleteEvent().Remove(this, &LevelCompleteState::OnStateComplete);
    m_levelResult->OnLevelRestartEvent().Remove(this, &LevelCompleteState::OnLevelRestart);
    m_levelExit->OnReturnToMenuEvent().Remove(this, &LevelCompleteState::OnReturnToMenu);
}

ENGINE_STATE_BEHAVIOUR(LevelCompleteState)

}  // namespace Game

META_CONTRACTS(Game::LevelCompleteState)
