#include "game_flow/LevelCompleteState.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/di/DiContainer.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/GameState.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/IResultArgsFactory.h"
#include "game_flow/IStateComplete.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelResultTracker.h"
#include "game_flow/LevelsConfig.h"
#include "meta/modules/ContractBindings.h"
#include "meta/modules/Module.h"
#include "meta/modules/ModulesController.h"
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
    m_modulesController = container.TryResolve<Zarvo::Meta::Core::ModulesController>();
    m_resultArgsFactory = container.TryResolve<IResultArgsFactory>();
    m_resultTracker = container.TryResolve<LevelResultTracker>();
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
    if (ShowResultScreen(data.CurrentLevelNumber - 1)) return;
    m_uiManager->ShowPanel(UIPanels::CompletePanel, std::shared_ptr<Zarvo::Meta::Core::UIPanelData>());
    m_sounds.Play("SfxLevelComplete");
}

bool LevelCompleteState::ShowResultScreen(int completedLevelIndex) {
    m_resultScreenShown = false;
    if (!m_resultTracker) return false;
    const LevelsConfig& catalogue = m_gameConfig->LevelsConfig();
    const int reward = catalogue.GetCoinReward(catalogue.GetLevelConfig(completedLevelIndex));
    // Taken whichever screen ends the level, so the next level's count starts afresh.
    const LevelResultSummary summary = m_resultTracker->TakeSummary(completedLevelIndex, reward);
    if (!m_gameConfig->ShowResultScreen || !m_modulesController || !m_resultArgsFactory) return false;
    Zarvo::Meta::Core::Module* module = m_modulesController->TryGetModule(m_resultArgsFactory->ModuleName());
    if (!module) return false;
    m_gameManagerData->SetResult(m_resultArgsFactory->CreateResultArgs(summary));
    m_modulesController->ShowModule(m_resultArgsFactory->ModuleName(), m_gameManagerData->Result());
    // The screen's own buttons hide it (crediting the coins); its going is the signal to go on.
    m_resultScreenShowed = module->IsShowed().Subscribe([this](const bool& isShowed) { OnResultScreenShowed(isShowed); });
    return true;
}

void LevelCompleteState::OnResultScreenShowed(bool isShowed) {
    if (isShowed) {
        m_resultScreenShown = true;
        return;
    }
    if (m_resultScreenShown) OnStateComplete();
}

void LevelCompleteState::OnStateComplete() { Leave(GameState::OnNext); }

void LevelCompleteState::OnLevelRestart() {
    // Checked here as well as in Leave because the index changes first. Without it, a second
    // restart signal while the panel closes would take the index from 4 to 3 after the first took
    // it from 5 to 4.
    if (m_isLeaving) return;
    Zarvo::Meta::GameCore::Data& data = m_gameManagerData->Data();
    data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() - 1);
    m_gameManagerData->Save();
    // Uses the same trigger as going on: with the index lowered, the next level to play is the one
    // just won.
    Leave(GameState::OnNext);
}

void LevelCompleteState::OnReturnToMenu() { Leave(GameState::ToMenu); }

void LevelCompleteState::Leave(const char* trigger) {
    if (m_isLeaving) return;
    m_isLeaving = true;
    // The result screen closes itself (the complete panel never opened). Under a fade the panel stays up
    // over it until the next level's first sub-level is shown, which takes both away together: hidden
    // first, it would leave the screen an empty cream for a moment.
    if (m_resultScreenShown || (trigger == GameState::OnNext && m_endedUnderFade)) {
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
    m_resultScreenShowed.Dispose();
    // Left another way (a restart, the menu): the screen goes without paying out.
    if (m_resultScreenShown && m_modulesController && m_resultArgsFactory) {
        Zarvo::Meta::Core::Module* module = m_modulesController->TryGetModule(m_resultArgsFactory->ModuleName());
        if (module && module->IsShowed().Value()) m_modulesController->HideModule(*module);
    }
    m_resultScreenShown = false;
    m_stateComplete->OnStateCompleteEvent().Remove(this, &LevelCompleteState::OnStateComplete);
    m_levelResult->OnLevelRestartEvent().Remove(this, &LevelCompleteState::OnLevelRestart);
    m_levelExit->OnReturnToMenuEvent().Remove(this, &LevelCompleteState::OnReturnToMenu);
}

ENGINE_STATE_BEHAVIOUR(LevelCompleteState)

}  // namespace Game

META_CONTRACTS(Game::LevelCompleteState)
