#pragma once

#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/MoveGate.h"
#include "autoplay/SettledView.h"
#include "engine/core/Ref.h"

namespace Game {

class ClickItemLevel;

// Taps the level's things through their steps: the first one not done yet, where it shows on screen,
// until it is done, then the next. It leaves each tap's step a moment to play out before the next.
class ClickItemPlayer : public ISubLevelPlayer {
public:
    static constexpr float kAfterTapSeconds = 0.35f;

    explicit ClickItemPlayer(ClickItemLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

private:
    Engine::Ref<ClickItemLevel> m_level;
    MoveGate m_gate;
    std::string m_stuck;
};

}  // namespace Game
