/*
 * Packs one item in two passes of Play, split by whether the finger is down. The first presses on
 * the item with the largest footprint and waits without moving. The second, with the item still
 * held, gathers the boxes to keep clear of, has FreeSpot scan the container for a place, and
 * queues the glide and the lift. m_held carries the item from one pass to the other, and the idle
 * test keeps the second from running before the wait is over.
 */
#include "autoplay/PackingItemsPlayer.h"

#include <algorithm>

#include "autoplay/AutoplayContext.h"
#include "autoplay/DragAim.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/TweenFacade.h"
#include "engine/runtime/MainCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "minigames/money/ItemsContainer.h"
#include "minigames/packing/PackableItem.h"
#include "minigames/packing/PackingItemsLevel.h"

namespace Game {

namespace {

Engine::Camera* CameraOf(const PackableItem& item) {
    if (Engine::Camera* camera = item.m_mainCamera.Get()) return camera;
    return Engine::MainCamera();
}

// Sums width times depth over the item's boxes, counting overlaps twice: boxes of 1 by 2 and 1 by
// 1 give 3. An item without boxes gives 0 and so is picked last.
float FootprintArea(const PackableItem& item) {
    float area = 0.0f;
    for (const Engine::Bounds& box : item.Boundses().value_or(std::vector<Engine::Bounds>{})) {
        area += box.size().x * box.size().z;
    }
    return area;
}

// A gap wider than the margin along x or z is enough; height is ignored. With a margin of 0.03, a
// box ending at x = 1.00 is apart from one starting at 1.05, but not from one starting at 1.02.
bool Apart(const Engine::Bounds& a, const Engine::Bounds& b, float margin) {
    return b.max().x + margin < a.min().x || b.min().x - margin > a.max().x || b.max().z + margin < a.min().z ||
           b.min().z - margin > a.max().z;
}

}  // namespace

PackingItemsPlayer::PackingItemsPlayer(PackingItemsLevel& level) : m_level(&level) {}

// Tries origins on a grid of kStep and takes the first that fits, so it finds a free place rather
// than the tightest one. An empty footprint gives no spot.
std::optional<Engine::Vector3> PackingItemsPlayer::FreeSpot(const std::vector<Engine::Bounds>& footprint,
                                                            Engine::Vector3 origin, const Engine::Bounds& area,
                                                            const std::vector<Engine::Bounds>& obstacles) {
    if (footprint.empty()) return std::nullopt;
    Engine::Bounds whole = footprint.front();
    for (const Engine::Bounds& box : footprint) whole.Encapsulate(box);
    // Where the origin may go so that the whole footprint stays inside with the margin.
    const float minX = area.min().x + kMargin + (origin.x - whole.min().x);
    // The origin need not be the middle of the boxes, so each side uses its own distance. For an
    // area from 0 to 1 in x, an origin at 0.5 and boxes from 0.4 to 0.7, x may run from 0.13 to
    // 0.77.
    const float maxX = area.max().x - kMargin - (whole.max().x - origin.x);
    const float minZ = area.min().z + kMargin + (origin.z - whole.min().z);
    const float maxZ = area.max().z - kMargin - (whole.max().z - origin.z);
    // A footprint too large for the area leaves a lower limit above its upper one, so a loop never
    // runs its body and the result is empty.
    for (float z = maxZ; z >= minZ; z -= kStep) {
        for (float x = minX; x <= maxX; x += kStep) {
            const Engine::Vector3 shift(x - origin.x, 0.0f, z - origin.z);
            bool free = true;
            for (const Engine::Bounds& box : footprint) {
                const Engine::Bounds moved(box.center + shift, box.size());
                for (const Engine::Bounds& obstacle : obstacles) {
                    if (!Apart(moved, obstacle, kMargin)) {
                        free = false;
                        break;
                    }
                }
                if (!free) break;
            }
            if (free) return Engine::Vector3(x, origin.y, z);
        }
    }
    return std::nullopt;
}

PackableItem* PackingItemsPlayer::NextItem() const {
    const PackingItemsLevel* level = m_level.Get();
    if (!level) return nullptr;
    PackableItem* next = nullptr;
    for (const Engine::Ref<PackableItem>& entry : level->m_packableItems) {
        PackableItem* item = entry.Get();
        if (!item || item->IsOnContainer()) continue;
        // The strict comparison keeps the earlier item in the list when two areas are equal.
        if (!next || FootprintArea(*item) > FootprintArea(*next)) next = item;
    }
    return next;
}

void PackingItemsPlayer::Play(AutoplayContext& context) {
    PackingItemsLevel* level = m_level.Get();
    if (!level || !context.pointer.idle() || !m_gate.Ready(context)) return;
    PointerScript& finger = context.pointer;
    if (finger.pressed()) {
        // Held and turned: now its footprint is what has to fit.
        PackableItem* item = m_held.Get();
        const ItemsContainer* box = level->m_itemsContainer.Get();
        const Engine::BoxCollider* inside = box ? box->m_collider.Get() : nullptr;
        Engine::Camera* camera = item ? CameraOf(*item) : nullptr;
        std::optional<Engine::Vector2> at;
        if (item && inside && camera) {
            // Starts from the level's own dead zones, then adds the boxes of every other item,
            // whether packed yet or not. The held item is left out, as it would block spots near
            // where it is now.
            std::vector<Engine::Bounds> obstacles = level->BoundsesDeadZone();
            for (const Engine::Ref<PackableItem>& entry : level->m_packableItems) {
                const PackableItem* other = entry.Get();
                if (!other || other == item) continue;
                for (const Engine::Bounds& b : other->Boundses().value_or(std::vector<Engine::Bounds>{})) obstacles.push_back(b);
            }
            const auto spot = FreeSpot(item->Boundses().value_or(std::vector<Engine::Bounds>{}), item->transform().position(),
                                       inside->bounds(), obstacles);
            if (spot) at = DragAim::FingerPointFor(*item, *spot, *camera);
            if (!spot) m_stuck = "no free spot in the box for '" + item->gameObject().name() + "'";
        }
        // Without an aim point the glide is skipped but the lift still follows, so the item is let
        // go where it is held and a later pass can start over.
        if (at) finger.Glide({*at}, kDragSpeed);
        finger.Release();
        finger.Wait(kAfterDropSeconds);
        m_held = nullptr;
        return;
    }
    for (const Engine::Ref<PackableItem>& entry : level->m_packableItems) {
        // A jump still going: the box is judged when it lands.
        if (const PackableItem* item = entry.Get(); item && Engine::TweenFacade::IsTweening(&item->transform())) return;
    }
    PackableItem* item = NextItem();
    if (!item) return;  // all in: the level's own landing check decides
    Engine::Camera* camera = CameraOf(*item);
    const Engine::Collider* collider = item->gameObject().GetComponent<Engine::Collider>();
    const auto press = camera && collider ? ScreenLocator::TapPointOf(*collider, *camera) : std::nullopt;
    if (!press) {
        m_stuck = "'" + item->gameObject().name() + "' cannot be reached on screen";
        return;
    }
    // An earlier reason, such as no free spot, is more telling than this general one and is kept.
    if (m_stuck.empty()) m_stuck = "items did not land in the box";
    // No glide is queued yet, because the spot has to be searched with the boxes the item has once
    // held.
    finger.Press(*press);
    finger.Wait(kLookSeconds);
    m_held = item;
}

}  // namespace Game
