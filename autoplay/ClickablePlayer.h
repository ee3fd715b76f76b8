#pragma once

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SettledView.h"

namespace Game {

// A tap-anywhere sub-level: one tap in the middle of the screen once the view has settled.
class ClickablePlayer : public ISubLevelPlayer {
public:
    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }

private:
    SettledView m_view;
    bool m_tapped = false;
};

}  // namespace Game
