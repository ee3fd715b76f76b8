#pragma once

#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SteadyView.h"
#include "engine/core/Ref.h"

namespace Game {

class TakeOutLevel;

// Pulls with the tweezers: once they grip a target it puts a finger down below them and keeps it moving
// in a pulling zigzag (a finger held still pulls nothing) until the target is out, then lifts and waits
// for the next grip.
class TweezersPlayer : public ISubLevelPlayer {
public:
    static constexpr float kSpeed = 900.0f;           // pixels per second of the zigzag
    static constexpr float kStrokeSeconds = 12.0f;    // the longest single pull before it lifts and starts over

    explicit TweezersPlayer(TakeOutLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override;
    std::string Stuck() const override { return m_stuck; }

private:
    Engine::Ref<TakeOutLevel> m_level;
    SteadyView m_view;
    bool m_beforeShotTaken = false;
    std::string m_stuck;
};

}  // namespace Game
