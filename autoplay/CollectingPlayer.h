#pragma once

#include <string>
#include <vector>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/MoveGate.h"
#include "autoplay/SettledView.h"
#include "engine/core/Ref.h"

namespace Game {

class CollectedItem;
class CollectingItemsLevel;

// Taps every thing still to collect, one after the other, each where it shows on screen. A thing that
// hops away is given time to land; one still not collected after kRetrySeconds is tapped again.
class CollectingPlayer : public ISubLevelPlayer {
public:
    static constexpr float kAfterTapSeconds = 0.2f;
    static constexpr float kRetrySeconds = 2.5f;

    explicit CollectingPlayer(CollectingItemsLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

private:
    struct Tapped {
        Engine::Ref<CollectedItem> item;
        float at = 0.0f;  // seconds since the player began
    };
    bool TappedRecently(const CollectedItem& item) const;

    Engine::Ref<CollectingItemsLevel> m_level;
    MoveGate m_gate;
    float m_clock = 0.0f;
    std::vector<Tapped> m_tapped;
    std::string m_stuck;
};

}  // namespace Game
