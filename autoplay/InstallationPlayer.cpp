#include "autoplay/InstallationPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigames/click_collect_install/InstallationObject.h"
#include "minigames/click_collect_install/InstallationObjectTarget.h"
#include "minigames/click_collect_install/InstallationObjectsLevel.h"

namespace Game {

InstallationPlayer::InstallationPlayer(InstallationObjectsLevel& level) : m_level(&level) {}

void InstallationPlayer::Play(AutoplayContext& context) {
    InstallationObjectsLevel* level = m_level.Get();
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
    for (const Engine::Ref<InstallationObject>& entry : level->m_installationObject) {
        const InstallationObject* part = entry.Get();
        if (!part || part->IsFixed() || !part->isActiveAndEnabled()) continue;
        const InstallationObjectTarget* target = part->installationObjectTarget.Get();
        const Engine::Collider* collider = part->gameObject().GetComponent<Engine::Collider>();
        const auto from = collider ? ScreenLocator::TapPointOf(*collider, *camera) : std::nullopt;
        if (!target || !from) {
            m_stuck = "'" + part->gameObject().name() + (target ? "' cannot be picked up on screen" : "' has no place");
            continue;
        }
        const Engine::Vector3 place = camera->WorldToScreenPoint(target->transform().position());
        if (place.z <= 0.0f) {
            m_stuck = "the place of '" + part->gameObject().name() + "' is behind the camera";
            continue;
        }
        m_stuck = "'" + part->gameObject().name() + "' was dragged onto its place and not installed";
        const Engine::Vector2 to = ScreenLocator::ClampToScreen({place.x, place.y});
        context.pointer.Stroke({*from, to}, kDragSpeed, kRestSeconds);
        m_coolDown = kAfterDropSeconds;
        return;
    }
}

}  // namespace Game
