/*
 * Taps a level's items to completion, one tap per turn. Each time the gate hands over a camera,
 * Play searches the list from the start, so an unfinished item is tapped again before later ones
 * are tried.
 */
#include "autoplay/ClickItemPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "minigames/click_collect_install/ClickItem.h"
#include "minigames/click_collect_install/ClickItemLevel.h"

namespace Game {

ClickItemPlayer::ClickItemPlayer(ClickItemLevel& level) : m_level(&level) {}

void ClickItemPlayer::Play(AutoplayContext& context) {
    ClickItemLevel* level = m_level.Get();
    if (!level) return;
    const Engine::Camera* camera = m_gate.Ready(context, m_stuck);
    if (!camera) return;
    for (const Engine::Ref<ClickItem>& entry : level->m_clickItems) {
        const ClickItem* item = entry.Get();
        if (!item || item->IsComplete() || !item->isActiveAndEnabled()) continue;
        const auto at = ScreenLocator::TapPointOf(item->gameObject(), *camera);
        if (!at) {
            m_stuck = "'" + item->gameObject().name() + "' cannot be reached on screen";
            // An item out of reach does not block those after it.
            continue;
        }
        // Written ahead of the tap, so it is already the reason given if the item stays
        // unfinished.
        m_stuck = "taps on '" + item->gameObject().name() + "' did not finish it";
        context.pointer.Tap(*at);
        m_gate.Pause(kAfterTapSeconds);
        return;
    }
}

}  // namespace Game
