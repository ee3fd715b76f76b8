#pragma once

#include <optional>
#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SteadyView.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"

namespace Game {

class Razor;
class RazorLevel;

// Shaves a razor sub-level: sweeps the razor in strokes over where hair still stands on screen, rows
// first, then columns, tighter every two passes, lifting after each stroke, until the level is won. The
// finger runs slowly enough that the razor meets every hair it passes between two physics steps.
class RazorPlayer : public ISubLevelPlayer {
public:
    // Screen pixels per second; a pass at this pace moves the razor a fraction of its blade per step.
    static constexpr float kSpeed = 800.0f;
    // Extra pixels around the hair on each side, so the blade's edge reaches the hair at the border.
    static constexpr float kMargin = 30.0f;

    explicit RazorPlayer(RazorLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override;
    std::string Stuck() const override { return m_stuck; }

    // Where the hair still standing is, in the world; nullopt when none is.
    static std::optional<Engine::Bounds> StandingHair(const RazorLevel& level);

private:
    Engine::Ref<RazorLevel> m_level;
    SteadyView m_view;
    int m_pass = 0;
    bool m_started = false;
    bool m_beforeShotTaken = false;
    std::string m_stuck;
};

}  // namespace Game
