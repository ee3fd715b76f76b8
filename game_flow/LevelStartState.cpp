/*
 * Performs the start of a level in a single OnEnter call, which ends by setting the trigger that
 * leaves the state. The counts go into the animator's parameters before that trigger, so a
 * transition that reads them sees this level's values. InjectFields must have run first, because
 * OnEnter uses the analytics proxy it resolves.
 */
#include "game_flow/LevelStartState.h"

#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/di/DiContainer.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/GameState.h"
#include "meta/modules/ContractBindings.h"

namespace Game {

void LevelStartState::InjectFields(Engine::DiContainer& container) {
    m_analytics = container.Resolve<Zarvo::CoreProxy::IAnalyticsProxy>();
}

void LevelStartState::OnEnter() {
    Zarvo::Meta::GameCore::Data& data = m_gameManagerData->Data();
    // The index counts from 0 and the number from 1, so index 4 is stored as number 5.
    data.CurrentLevelNumber = data.CurrentLevelIndex.Value() + 1;
    data.CurrentSubLevel.SetValue(0);
    // Saved before anything can go wrong in the level, so a restarted program resumes at its start.
    m_gameManagerData->Save();

    Engine::Animator& stateMachine = StateMachine();
    stateMachine.SetInteger(GameState::Parameters.SubLevels, static_cast<int>(CurrentLevelConfig().SubLevels.size()));
    stateMachine.SetInteger(GameState::Parameters.Restarts, m_gameConfig->Restarts);
    m_analytics->CustomEvent("game_start_level", std::nullopt, Zarvo::CoreProxy::AnalyticsType::Default);
    stateMachine.SetTrigger(GameState::OnNext);
}

ENGINE_STATE_BEHAVIOUR(LevelStartState)

}  // namespace Game

META_CONTRACTS(Game::LevelStartState)
