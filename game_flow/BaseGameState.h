#pragma once

#include <memory>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "game_flow/LevelsConfig.h"
#include "services/audio/SoundPlayer.h"

namespace Engine {
class Animator;
class DiContainer;
}  // namespace Engine

namespace Zarvo::Meta::GameCore {
class DataModel;
class GameCoreConfig;
}  // namespace Zarvo::Meta::GameCore

namespace Game {

// The base of the flow's states: it turns the graph's callbacks into OnInit (first entry only),
// OnEnter, OnUpdate and OnExit, and gives the states the flow settings, the level progress and the
// state graph that runs them.
class BaseGameState : public Engine::StateMachineBehaviour, public Engine::IInjectable {
public:
    // Resolves the settings and the progress, then the state's own collaborators (InjectFields).
    void Inject(Engine::DiContainer& container) final;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) final;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) final;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) final;

    // True between entry and exit.
    bool IsOnState() const { return m_isOnState; }

    // The record of sub-level `subLevelIndex` of the current level; std::out_of_range outside its list.
    const LevelsConfig::SubLevelConfig& GetSubLevelConfig(int subLevelIndex) const;
    // The level record for the current level index.
    const LevelsConfig::LevelConfig& CurrentLevelConfig() const;

protected:
    BaseGameState();
    ~BaseGameState() override;

    virtual void InjectFields(Engine::DiContainer& container);
    virtual void OnInit(Engine::Animator& stateMachine);
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}

    // The graph that runs this state; throws std::logic_error before the first entry or once it is gone.
    Engine::Animator& StateMachine() const;

    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> m_gameConfig;
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> m_gameManagerData;
    Engine::Ref<Engine::Animator> m_animator;
    // The flow's jingles (level complete, fail), by name from the audio database.
    Zarvo::Meta::Audio::SoundPlayer m_sounds;

private:
    bool m_isOnState = false;
    bool m_isInit = false;
};

}  // namespace Game
