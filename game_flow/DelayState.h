#pragma once

#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "game_flow/GameState.h"

namespace Game {

// A pause on an edge of the flow's graph: waits a random time between its bounds, then sets its
// trigger on every frame until the graph leaves it.
class DelayState : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;

    // Authored: the bounds of the wait in seconds (both included) and the trigger that ends it.
    void SetDelay(float minDelay, float maxDelay);
    void SetEndDelayTrigger(std::string trigger) { m_endDelayTriger = std::move(trigger); }
    float MinDelay() const { return m_minDelay; }
    float MaxDelay() const { return m_maxDelay; }
    const std::string& EndDelayTrigger() const { return m_endDelayTriger; }

    // Seconds still to wait.
    float CurrentTime() const { return m_currentTime; }

private:
    float m_minDelay = 0.0f;
    float m_maxDelay = 0.0f;
    std::string m_endDelayTriger = GameState::EndDelay;
    float m_currentTime = 0.0f;
};

}  // namespace Game
