/*
 * Taps the items not yet collected, one per turn, and remembers when each was tapped. That memory
 * lets Play pass over an item that may still be on its way and go on to the next, coming back to
 * it only after the retry time.
 */
#include "autoplay/CollectingPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "minigames/click_collect_install/CollectedItem.h"
#include "minigames/click_collect_install/CollectingItemsLevel.h"

namespace Game {

CollectingPlayer::CollectingPlayer(CollectingItemsLevel& level) : m_level(&level) {}

bool CollectingPlayer::TappedRecently(const CollectedItem& item) const {
    for (const Tapped& tap : m_tapped) {
        // An item tapped at 1.0 s is passed over until the clock reaches 3.5 s.
        if (tap.item.Get() == &item && m_clock - tap.at < kRetrySeconds) return true;
    }
    return false;
}

void CollectingPlayer::Play(AutoplayContext& context) {
    // Advanced before the early returns, so the retry time also runs while the gate holds moves
    // back.
    m_clock += context.deltaTime;
    CollectingItemsLevel* level = m_level.Get();
    if (!level) return;
    const Engine::Camera* camera = m_gate.Ready(context, m_stuck);
    if (!camera) return;
    for (const Engine::Ref<CollectedItem>& entry : level->m_items) {
        CollectedItem* item = entry.Get();
        if (!item || item->IsCollected() || !item->isActiveAndEnabled() || TappedRecently(*item)) continue;
        const auto at = ScreenLocator::TapPointOf(item->gameObject(), *camera);
        if (!at) {
            m_stuck = "'" + item->gameObject().name() + "' cannot be reached on screen";
            continue;
        }
        m_stuck = "'" + item->gameObject().name() + "' was tapped and not collected";
        context.pointer.Tap(*at);
        m_tapped.push_back({Engine::Ref<CollectedItem>(item), m_clock});
        m_gate.Pause(kAfterTapSeconds);
        return;
    }
}

}  // namespace Game
