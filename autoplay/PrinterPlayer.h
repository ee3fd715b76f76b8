#pragma once

#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SettledView.h"
#include "engine/core/Ref.h"

namespace Game {

class PrinterLevel;

// Prints as a player does: taps where the tap hint points, or else the buttons of the scene, and then
// watches the printer work.
class PrinterPlayer : public ISubLevelPlayer {
public:
    // Game seconds after a tap before the next look.
    static constexpr float kAfterTapSeconds = 1.0f;

    explicit PrinterPlayer(PrinterLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

private:
    Engine::Ref<PrinterLevel> m_level;
    SettledView m_gate{SettledView::kHintShownFrames};
    float m_coolDown = 0.0f;
    int m_taps = 0;
    std::string m_stuck;
};

}  // namespace Game
