#pragma once

#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class BoxCollider;
class RectTransform;
}  // namespace Engine

namespace Game {

class ItemsContainer;
class PackableItem;

// Items beside an open box: each one dropped where its footprint overlaps no other item and no dead
// zone lands there, any other drop hops back. The sub-level completes when a landing leaves every item
// inside the box. Footprints are compared across the table (X and Z) and touching counts as overlap.
class PackingItemsLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<PackingItemsLevel>& builder);

    // Sets the released item's HasIntersection, before it decides where to jump.
    void OnItemUnSelected(PackableItem* item);
    // A landing ended: is the item in the box now, and is the box full.
    void OnCompleteJump(PackableItem* item);
    // The item's footprint overlaps another item's or a dead zone.
    bool HasIntersection(const PackableItem& item) const;
    // Logs each item's place in list order up to the first one outside the box; completes when none is.
    void HandleResult();
    // Two boxes overlap across the table unless a gap separates them along X or Z.
    static bool Overlap(const Engine::Bounds& a, const Engine::Bounds& b);

    const std::vector<Engine::Bounds>& BoundsesDeadZone() const { return m_boundsesDeadZone; }

    std::vector<Engine::Ref<PackableItem>> m_packableItems;
    Engine::Ref<ItemsContainer> m_itemsContainer;
    std::vector<Engine::Ref<Engine::BoxCollider>> m_deadZone;
    // Where the drag-and-drop hint is shown (a UI element over the table); without it the hint shows
    // where the hint layer has it.
    Engine::Ref<Engine::RectTransform> m_hintTarget;

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::vector<Engine::Bounds> m_boundsesDeadZone;
    bool m_subscribed = false;
};

}  // namespace Game
