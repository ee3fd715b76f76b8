#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SettledView.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Game {

class TaskGroupLevel;

// Plays a sub-level of steps done in order. Where the tap hint shows, it taps there; otherwise it taps
// the live controls under the current step's object (UI buttons, and buttons in the scene), in turn if
// one does not move the step on. A hold-mode scene button is pressed and held until the step changes.
// It waits while the level pauses between steps and while a button bobs.
class TaskGroupPlayer : public ISubLevelPlayer {
public:
    // Game seconds after a tap before the next look at the screen: the step's events run meanwhile.
    static constexpr float kAfterTapSeconds = 0.25f;
    // Taps on the hint that leave the step where it was before the step's own controls are tried.
    static constexpr int kHintTaps = 3;
    // A hold that does not move the step on by then is let go (and tried again).
    static constexpr float kMaxHoldSeconds = 15.0f;

    struct Control {
        Engine::Vector2 at{0.0f};
        bool hold = false;
    };

    explicit TaskGroupPlayer(TaskGroupLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

    // The tap hint's centre while it is shown and faded in.
    static std::optional<Engine::Vector2> TapHintPoint(const TaskGroupLevel& level);
    // The controls under step `step`'s object that can take a touch now, where they show on screen.
    static std::vector<Control> StepControls(const TaskGroupLevel& level, int step);

private:
    static bool AnyButtonMoving(const TaskGroupLevel& level);

    Engine::Ref<TaskGroupLevel> m_level;
    SettledView m_gate{SettledView::kHintShownFrames};
    float m_coolDown = 0.0f;
    int m_step = -1;         // the step the counters below are about
    int m_hintTaps = 0;      // on the hint, this step
    int m_tapsThisStep = 0;  // picks the next control when one did nothing
    std::string m_stuck;
    float m_heldFor = 0.0f;  // while holding
};

}  // namespace Game
