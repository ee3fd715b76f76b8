#pragma once

#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SettledView.h"
#include "engine/core/Ref.h"

namespace Game {

class FixBoardLevel;
class Nail;

// Holds the finger where each loose nail meets the board, so the hammer comes down on it swing after
// swing, until it is in; then lifts and moves on to the next.
class HammerPlayer : public ISubLevelPlayer {
public:
    // A nail still out after this long is let go of and aimed at again.
    static constexpr float kMaxHoldSeconds = 6.0f;
    static constexpr float kAfterLiftSeconds = 0.15f;

    explicit HammerPlayer(FixBoardLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

private:
    Engine::Ref<FixBoardLevel> m_level;
    Engine::Ref<Nail> m_nail;  // the one held over
    SettledView m_view;
    float m_heldFor = 0.0f;
    float m_coolDown = 0.0f;
    std::string m_stuck;
};

}  // namespace Game
