/*
 * Drags each loose part from where it shows on screen to the place of its target, one part per
 * turn. Play starts from the head of the list each time the gate gives it a camera, so a part that
 * did not install is dragged again before later ones. Parts that cannot be dragged now leave a
 * reason in m_stuck and are passed over.
 */
#include "autoplay/InstallationPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigames/click_collect_install/InstallationObject.h"
#include "minigames/click_collect_install/InstallationObjectTarget.h"
#include "minigames/click_collect_install/InstallationObjectsLevel.h"

namespace Game {

InstallationPlayer::InstallationPlayer(InstallationObjectsLevel& level) : m_level(&level) {}

void InstallationPlayer::Play(AutoplayContext& context) {
    InstallationObjectsLevel* level = m_level.Get();
    if (!level) return;
    const Engine::Camera* camera = m_gate.Ready(context, m_stuck);
    if (!camera) return;
    for (const Engine::Ref<InstallationObject>& entry : level->m_installationObject) {
        const InstallationObject* part = entry.Get();
        if (!part || part->IsFixed() || !part->isActiveAndEnabled()) continue;
        const InstallationObjectTarget* target = part->installationObjectTarget.Get();
        const auto from = ScreenLocator::TapPointOf(part->gameObject(), *camera);
        if (!target || !from) {
            // A missing target is reported first, even when the part cannot be picked up either.
            m_stuck = "'" + part->gameObject().name() + (target ? "' cannot be picked up on screen" : "' has no place");
            continue;
        }
        const Engine::Vector3 place = camera->WorldToScreenPoint(target->transform().position());
        // Checked before x and y are used, since behind the camera they do not mark a place the
        // finger could go.
        if (place.z <= 0.0f) {
            m_stuck = "the place of '" + part->gameObject().name() + "' is behind the camera";
            continue;
        }
        m_stuck = "'" + part->gameObject().name() + "' was dragged onto its place and not installed";
        // A place in front of the camera but past the screen's edge still gets a drop point the
        // finger can reach.
        const Engine::Vector2 to = ScreenLocator::ClampToScreen({place.x, place.y});
        context.pointer.Stroke({*from, to}, kDragSpeed, kRestSeconds);
        // Holds back the next move after the drop, so the part can be seen as fixed before the
        // list is searched again.
        m_gate.Pause(kAfterDropSeconds);
        return;
    }
}

}  // namespace Game
