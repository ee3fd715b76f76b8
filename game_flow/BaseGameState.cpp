/*
 * Connects the states of an Animator graph to simpler game hooks and gives them the shared config,
 * data and sounds. Inject has to run before the level lookups, which read the resolved objects.
 * The animator's callbacks then drive the state: the first entry runs OnInit, and each entry,
 * update and exit is passed on to its hook.
 */
#include "game_flow/BaseGameState.h"

#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"

namespace Game {

BaseGameState::BaseGameState() = default;
BaseGameState::~BaseGameState() = default;

void BaseGameState::Inject(Engine::DiContainer& container) {
    m_gameConfig = container.Resolve<Zarvo::Meta::GameCore::GameCoreConfig>();
    m_gameManagerData = container.Resolve<Zarvo::Meta::GameCore::DataModel>();
    m_sounds = Zarvo::Meta::Audio::SoundPlayer(container);
    // Runs last, so a state's own injection can already use the config, data and sounds set above.
    InjectFields(container);
}

void BaseGameState::InjectFields(Engine::DiContainer& /*container*/) {}

void BaseGameState::OnInit(Engine::Animator& stateMachine) {
    // StateMachine() throws until this reference is set, which first happens on the first entry.
    m_animator = Engine::Ref<Engine::Animator>(&stateMachine);
}

void BaseGameState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& /*state*/) {
    if (!m_isInit) {
        // Set before the call, so OnInit runs once even if the state is entered again from inside
        // it.
        m_isInit = true;
        OnInit(animator);
    }
    // Changed before the hook here and in OnStateExit, so OnEnter already sees the state as active
    // and OnExit as left.
    m_isOnState = true;
    OnEnter();
}

void BaseGameState::OnStateUpdate(Engine::Animator& /*animator*/, const Engine::AnimatorStateInfo& /*state*/) {
    OnUpdate();
}

void BaseGameState::OnStateExit(Engine::Animator& /*animator*/, const Engine::AnimatorStateInfo& /*state*/) {
    m_isOnState = false;
    OnExit();
}

const LevelsConfig::LevelConfig& BaseGameState::CurrentLevelConfig() const {
    // The level index is read on every call, so the result follows the current level.
    return m_gameConfig->LevelsConfig().GetLevelConfig(m_gameManagerData->Data().CurrentLevelIndex.Value());
}

const LevelsConfig::SubLevelConfig& BaseGameState::GetSubLevelConfig(int subLevelIndex) const {
    const LevelsConfig::LevelConfig& level = CurrentLevelConfig();
    // The negative test comes first because the cast would turn -1 into a huge index. A level with
    // 3 sub-levels accepts 0 to 2.
    if (subLevelIndex < 0 || static_cast<std::size_t>(subLevelIndex) >= level.SubLevels.size()) {
        throw std::out_of_range("sub-level " + std::to_string(subLevelIndex) + " of level '" + level.LevelId +
                                "' (index " + std::to_string(m_gameManagerData->Data().CurrentLevelIndex.Value()) +
                                ") is outside its " + std::to_string(level.SubLevels.size()) + " sub-levels");
    }
    return level.SubLevels[static_cast<std::size_t>(subLevelIndex)];
}

Engine::Animator& BaseGameState::StateMachine() const {
    Engine::Animator* animator = m_animator.Get();
    if (!animator) throw std::logic_error(typeName() + ": the state graph is not running this state");
    return *animator;
}

}  // namespace Game
