#include "game_flow/SubLevelStartState.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameState.h"
#include "game_flow/ILevelPreLoader.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/LevelLoader.h"
#include "meta/modules/ContractBindings.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"

namespace Game {

using Zarvo::Meta::Core::UIPanels;

void SubLevelStartState::InjectFields(Engine::DiContainer& container) {
    m_uiManager = container.Resolve<Zarvo::Meta::Core::UIManager>();
    m_levelLoader = container.Resolve<LevelLoader>();
    m_levelResult = container.Resolve<ILevelResult>();
    m_levelPreLoader = container.Resolve<ILevelPreLoader>();
}

void SubLevelStartState::OnEnter() {
    m_levelResult->OnLevelCompleteEvent().Add(this, &SubLevelStartState::OnLevelComplete);
    m_levelResult->OnLevelFailEvent().Add(this, &SubLevelStartState::OnLevelFail);
    m_levelResult->OnLevelWonEvent().Add(this, &SubLevelStartState::OnLevelWon);
    // Over a complete panel still up (see LevelCompleteState) the HUD waits until the sub-level takes it away.
    if (!m_uiManager->IsShow(UIPanels::CompletePanel)) {
        m_uiManager->ShowPanel(UIPanels::GamePanel, std::shared_ptr<Zarvo::Meta::Core::UIPanelData>());
    }
    LoadLevel();
}

void SubLevelStartState::LoadLevel() {
    const LevelsConfig::SubLevelConfig& subLevel = GetSubLevelConfig(m_gameManagerData->Data().CurrentSubLevel.Value());
    if (m_levelLoader->HasLevel(subLevel.SubLevelId)) {
        ShowLevel(subLevel.SubLevelId);
        return;
    }
    // Added before the preload is requested, so a completion raised from inside that call is not
    // missed.
    m_levelPreLoader->OnPreLoadLevelCompleteEvent().Add(this, &SubLevelStartState::OnPreLoadLevelComplete);
    m_levelLoader->PreLoadLevel(subLevel);
}

void SubLevelStartState::OnPreLoadLevelComplete() {
    // Serves one preload only: left in place, a later preload completing during this state would
    // show the level again. Removing it mid-raise is allowed, as the event walks the list it had
    // when the raise began.
    m_levelPreLoader->OnPreLoadLevelCompleteEvent().Remove(this, &SubLevelStartState::OnPreLoadLevelComplete);
    ShowLevel(GetSubLevelConfig(m_gameManagerData->Data().CurrentSubLevel.Value()).SubLevelId);
}

void SubLevelStartState::ShowLevel(const std::string& levelId) {
    // The previous sub-level is still up when this one follows it, and has to go before the new id
    // is set.
    if (m_levelLoader->IsLevelShowed()) m_levelLoader->UnloadLevel();
    m_levelLoader->SetLevelId(levelId);
    // The show completes in a later frame, when this state may be gone with its scene.
    m_levelLoader->LoadLevelAndShowAsync(*m_levelLoader->TargetLoadingLevel(),
                                         [self = Engine::Ref<SubLevelStartState>(this)] {
                                             if (SubLevelStartState* state = self.Get()) state->OnLoaded();
                                         });
}

void SubLevelStartState::OnLoaded() {
    // The fade that covered the change of sub-level comes off once the new one is up. At a level's first
    // sub-level the cover, if any, was put up after the previous level's last sub-level.
    const int currentSubLevel = m_gameManagerData->Data().CurrentSubLevel.Value();
    // Lets a run's log be followed level by level, headless runs above all.
    Engine::Log::Info("Level " + std::to_string(m_gameManagerData->Data().CurrentLevelNumber) + ", sub-level " +
                      std::to_string(currentSubLevel + 1) + ": " + GetSubLevelConfig(currentSubLevel).SubLevelId);
    const bool previousUsedFade = currentSubLevel - 1 >= 0 && GetSubLevelConfig(currentSubLevel - 1).UseFade;
    const bool fadeLeftFromLastLevel = currentSubLevel == 0 && m_uiManager->IsShow(UIPanels::FadePanel);
    if (previousUsedFade || fadeLeftFromLastLevel) m_uiManager->HidePanel(UIPanels::FadePanel);
    // The last level's complete panel stayed over its fade until now (see LevelCompleteState).
    if (currentSubLevel == 0 && m_uiManager->IsShow(UIPanels::CompletePanel)) {
        m_uiManager->HidePanel(UIPanels::CompletePanel);
        m_uiManager->ShowPanel(UIPanels::GamePanel, std::shared_ptr<Zarvo::Meta::Core::UIPanelData>());
    }
}

void SubLevelStartState::OnLevelComplete() {
    Zarvo::Meta::GameCore::Data& data = m_gameManagerData->Data();
    data.CurrentSubLevel.SetValue(data.CurrentSubLevel.Value() + 1);
    Engine::Log::Debug("OnLevelComplete " + std::to_string(data.CurrentSubLevel.Value()));
    Engine::Animator& stateMachine = StateMachine();
    const int subLevelsLeft = stateMachine.GetInteger(GameState::Parameters.SubLevels);
    stateMachine.SetInteger(GameState::Parameters.SubLevels, subLevelsLeft - 1);
    // Saved with the level index by the level-complete state.
    if (subLevelsLeft == 1) data.AttemptsCount = 0;
    stateMachine.SetTrigger(GameState::OnLevelComplete);
}

void SubLevelStartState::OnLevelWon() {
    // The level's last sub-level: the level counts as won from here, even if the process ends during
    // the celebration. The level-complete state counts it again in memory and saves the same values.
    if (StateMachine().GetInteger(GameState::Parameters.SubLevels) == 1) m_gameManagerData->SaveLevelWon();
}

void SubLevelStartState::OnLevelFail() {
    // Saved right away, so quitting after a failure does not lose the attempt. The sub-level
    // counter stays, leaving the same sub-level to be replayed.
    ++m_gameManagerData->Data().AttemptsCount;
    m_gameManagerData->Save();
    StateMachine().SetTrigger(GameState::OnLevelFail);
}

void SubLevelStartState::OnExit() {
    m_levelResult->OnLevelFailEvent().Remove(this, &SubLevelStartState::OnLevelFail);
    m_levelResult->OnLevelWonEvent().Remove(this, &SubLevelStartState::OnLevelWon);
    m_levelResult->OnLevelCompleteEvent().Remove(this, &SubLevelStartState::OnLevelComplete);
    m_levelPreLoader->OnPreLoadLevelCompleteEvent().Remove(this, &SubLevelStartState::OnPreLoadLevelComplete);
}

ENGINE_STATE_BEHAVIOUR(SubLevelStartState)

}  // namespace Game

META_CONTRACTS(Game::SubLevelStartState)
