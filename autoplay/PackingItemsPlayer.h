#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SettledView.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Game {

class PackableItem;
class PackingItemsLevel;

// Packs a box as a player does: picks up the biggest item still outside it, looks at how it lies once
// held (it turns as it is picked up), finds a free spot inside the box clear of the other items and of
// anything the box must keep free, and drops it there. An item that hops back is tried again.
class PackingItemsPlayer : public ISubLevelPlayer {
public:
    static constexpr float kDragSpeed = 1600.0f;   // pixels per second
    static constexpr float kLookSeconds = 0.15f;   // holding the item before aiming
    static constexpr float kAfterDropSeconds = 0.7f;
    // Clearance kept to the box's sides and to other things, world units; and the spot search's step.
    static constexpr float kMargin = 0.03f;
    static constexpr float kStep = 0.02f;

    explicit PackingItemsPlayer(PackingItemsLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

    // The first spot, back rows first, where `footprint` (boxes around `origin`) moved to the spot lies
    // inside `area` with kMargin to spare and clear of every obstacle by kMargin; the spot is a new
    // origin (its height kept).
    static std::optional<Engine::Vector3> FreeSpot(const std::vector<Engine::Bounds>& footprint, Engine::Vector3 origin,
                                                   const Engine::Bounds& area, const std::vector<Engine::Bounds>& obstacles);

private:
    PackableItem* NextItem() const;

    Engine::Ref<PackingItemsLevel> m_level;
    Engine::Ref<PackableItem> m_held;
    SettledView m_gate{SettledView::kHintShownFrames};
    std::string m_stuck;
};

}  // namespace Game
