#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SteadyView.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Game {

class ThrowLevel;
class TrajectoryAim;

// Throws at the target the way a player learns to: puts a finger down, pulls back and looks at the
// dotted path the game draws for each pull, keeps the pull whose dots pass closest to the target (a
// coarse sweep of pulls, then finer ones around the best), and lets go there. A throw that comes back
// untouched is aimed again from scratch.
class ThrowPlayer : public ISubLevelPlayer {
public:
    // The coarse sweep, in screen pixels from the press point: sideways both ways, and down.
    static constexpr float kMaxSideways = 360.0f;
    static constexpr float kMinPull = 120.0f;
    static constexpr float kMaxPull = 760.0f;
    static constexpr float kCoarseStep = 60.0f;
    static constexpr int kRefinements = 4;
    // Where the finger goes down, as a share of the screen's width and height from the bottom-left.
    static constexpr float kPressX = 0.5f;
    static constexpr float kPressY = 0.62f;

    explicit ThrowPlayer(ThrowLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override;
    std::string Stuck() const override { return m_stuck; }

    // How close the path of dots (from `from` through each dot in order) comes to `target`: the nearest
    // distance between the point and any of its segments. Infinite without dots.
    static float Miss(Engine::Vector3 from, const std::vector<Engine::Vector3>& dots, Engine::Vector3 target);

private:
    enum class Phase { Waiting, Aiming, Thrown };

    std::vector<Engine::Vector3> ShownDots() const;
    std::optional<Engine::Vector3> TargetPoint() const;
    void StartAiming(AutoplayContext& context);
    void QueueCandidates();
    void TryNext(AutoplayContext& context);

    Engine::Ref<ThrowLevel> m_level;
    SteadyView m_view;
    Phase m_phase = Phase::Waiting;
    Engine::Vector2 m_pressAt{0.0f};
    std::vector<Engine::Vector2> m_candidates;  // pulls still to try in this round
    std::optional<Engine::Vector2> m_trying;    // the pull shown now, looked at next frame
    Engine::Vector2 m_best{0.0f};
    float m_bestMiss = 0.0f;
    float m_step = kCoarseStep;
    int m_round = 0;
    bool m_beforeShotTaken = false;
    std::string m_stuck;
};

}  // namespace Game
