#pragma once

#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SettledView.h"
#include "engine/core/Ref.h"

namespace Game {

class PackingBodyLevel;

// Packs a body as a player does: drags each handle still outside the box into it, spread across the
// box's opening so the limbs fold in side by side.
class PackingBodyPlayer : public ISubLevelPlayer {
public:
    static constexpr float kDragSpeed = 1400.0f;  // pixels per second
    static constexpr float kAfterDropSeconds = 0.3f;

    explicit PackingBodyPlayer(PackingBodyLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

private:
    Engine::Ref<PackingBodyLevel> m_level;
    SettledView m_gate{SettledView::kHintShownFrames};
    std::string m_stuck;
};

}  // namespace Game
