#include "autoplay/ClickItemPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "minigames/click_collect_install/ClickItem.h"
#include "minigames/click_collect_install/ClickItemLevel.h"

namespace Game {

ClickItemPlayer::ClickItemPlayer(ClickItemLevel& level) : m_level(&level) {}

void ClickItemPlayer::Play(AutoplayContext& context) {
    ClickItemLevel* level = m_level.Get();
    if (!level || !context.pointer.idle() || !m_view.Ready(context)) return;
    if (m_coolDown > 0.0f) {
        m_coolDown -= context.deltaTime;
        return;
    }
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) {
        m_stuck = "no main camera to aim through";
        return;
    }
    for (const Engine::Ref<ClickItem>& entry : level->m_clickItems) {
        const ClickItem* item = entry.Get();
        if (!item || item->IsComplete() || !item->isActiveAndEnabled()) continue;
        const Engine::Collider* collider = item->gameObject().GetComponent<Engine::Collider>();
        const auto at = collider ? ScreenLocator::TapPointOf(*collider, *camera) : std::nullopt;
        if (!at) {
            m_stuck = "'" + item->gameObject().name() + "' cannot be reached on screen";
            continue;
        }
        m_stuck = "taps on '" + item->gameObject().name() + "' did not finish it";
        context.pointer.Tap(*at);
        m_coolDown = kAfterTapSeconds;
        return;
    }
}

}  // namespace Game
