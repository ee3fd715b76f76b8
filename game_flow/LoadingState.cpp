/*
 * Entering the state either sets the OnNext trigger at once or has the level loader preload
 * sub-level 0, in which case the preloader's completion event sets the same trigger. Leaving it
 * sets the flag that IsComplete reports and that tells the first exit from later ones.
 */
#include "game_flow/LoadingState.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/di/DiContainer.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/GameState.h"
#include "game_flow/ILevelPreLoader.h"
#include "game_flow/LevelLoader.h"
#include "meta/modules/ContractBindings.h"
#include "services/audio/AudioClips.h"
#include "services/audio/IAudioManager.h"

namespace Game {

void LoadingState::InjectFields(Engine::DiContainer& container) {
    m_levelLoader = container.Resolve<LevelLoader>();
    m_levelPreLoader = container.Resolve<ILevelPreLoader>();
    // Audio is optional here, so OnExit checks this pointer before using it.
    m_audioManager = container.TryResolve<Zarvo::Meta::Audio::IAudioManager>();
}

void LoadingState::OnEnter() {
    if (!m_gameConfig->LevelPreLoads) {
        StateMachine().SetTrigger(GameState::OnNext);
        return;
    }
    // Subscribed before the preload is requested, so a completion raised during that call is not
    // missed.
    m_levelPreLoader->OnPreLoadLevelCompleteEvent().Add(this, &LoadingState::OnPreLoadLevelComplete);
    m_levelLoader->PreLoadLevel(GetSubLevelConfig(0));
}

void LoadingState::OnPreLoadLevelComplete() { StateMachine().SetTrigger(GameState::OnNext); }

void LoadingState::OnExit() {
    // The game is ready: its music starts with the first level and plays on from there.
    if (!m_isComplete && m_audioManager) {
        m_audioManager->PlayMusic(std::string(Zarvo::Meta::Audio::ToString(Zarvo::Meta::Audio::AudioClips::MusicIngame)));
    }
    // Set only after the check above, which needs the old value.
    m_isComplete = true;
    // Other states preload through the same event; a handler left behind would set OnNext for
    // their preloads too.
    m_levelPreLoader->OnPreLoadLevelCompleteEvent().Remove(this, &LoadingState::OnPreLoadLevelComplete);
}

ENGINE_STATE_BEHAVIOUR(LoadingState)

}  // namespace Game

META_CONTRACTS(Game::LoadingState, Game::ILoadingState)
