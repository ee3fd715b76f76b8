#pragma once

#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SettledView.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Game {

class LabeledMoneyLevel;
class MoneyContainer;
class UltravioletItem;

// Sorts banknote bundles as a player does: picks up the bundle lying on the table, holds it under the
// lamp, looks whether the lamp shows a mark on it, and drops it into the tray labelled for what it saw.
class MoneySortPlayer : public ISubLevelPlayer {
public:
    // Finger speed of the drags, pixels per second, and the look under the lamp, game seconds.
    static constexpr float kDragSpeed = 1800.0f;
    static constexpr float kLookSeconds = 0.35f;
    static constexpr float kAfterDropSeconds = 0.6f;

    explicit MoneySortPlayer(LabeledMoneyLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

    // Whether the bundle shows its mark now: what its material draws, the mark's colour where the lamp
    // last lit it, with the lamp's light over the bundle.
    static bool ShowsMark(const UltravioletItem& bundle);

private:
    UltravioletItem* RestingBundle() const;
    MoneyContainer* TrayFor(bool marked) const;

    Engine::Ref<LabeledMoneyLevel> m_level;
    Engine::Ref<UltravioletItem> m_held;
    SettledView m_gate{SettledView::kHintShownFrames};
    std::string m_stuck;
};

}  // namespace Game
