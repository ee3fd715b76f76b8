/*
 * Fires OnNext after a won sub-level, either directly or from the fade panel's shown callback. It
 * relies on the sub-level counter having been advanced before entry, so the counter is at least 1
 * and the sub-level just won is one below it.
 */
#include "game_flow/SubLevelCompleteState.h"

#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/di/DiContainer.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameState.h"
#include "meta/modules/ContractBindings.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"

namespace Game {

void SubLevelCompleteState::InjectFields(Engine::DiContainer& container) {
    m_uiManager = container.Resolve<Zarvo::Meta::Core::UIManager>();
    m_analytics = container.Resolve<Zarvo::CoreProxy::IAnalyticsProxy>();
}

void SubLevelCompleteState::OnEnter() {
    const int currentSubLevel = m_gameManagerData->Data().CurrentSubLevel.Value();
    if (GetSubLevelConfig(currentSubLevel - 1).UseFade) {
        // The graph may be gone by the time the panel has been shown (the scene unloading).
        m_uiManager->ShowPanel(Zarvo::Meta::Core::UIPanels::FadePanel, [stateMachine = m_animator] {
            if (Engine::Animator* animator = stateMachine.Get()) animator->SetTrigger(GameState::OnNext);
        });
    } else {
        // No cover was asked for, so there is nothing to wait for.
        StateMachine().SetTrigger(GameState::OnNext);
    }

    // The advanced counter equals the number of sub-levels won: in a level of 3 it is 3 after the
    // last one, while 1 and 2 report nothing. The event is sent without waiting for the fade.
    if (static_cast<std::size_t>(currentSubLevel) >= CurrentLevelConfig().SubLevels.size()) {
        m_analytics->CustomEvent("game_complete_level", std::nullopt, Zarvo::CoreProxy::AnalyticsType::Default);
    }
}

ENGINE_STATE_BEHAVIOUR(SubLevelCompleteState)

}  // namespace Game

META_CONTRACTS(Game::SubLevelCompleteState)
