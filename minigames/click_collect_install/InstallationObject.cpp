/*
 * Runs a part's cycle of pick up, drag and release. The selection handler's events show and hide
 * the ghost, while trigger overlaps with that ghost keep m_inTargetArea up to date in between. The
 * release reads that flag and starts a hop either back to the pose saved in Awake or onto the
 * ghost. Only the end of the second hop calls FixBoard, which locks the part, tells the listeners
 * and stops listening to the handler.
 */
#include "minigames/click_collect_install/InstallationObject.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "minigames/click_collect_install/InstallationObjectTarget.h"
#include "minigames/interactables/SelectionHandler.h"

namespace Game {

void InstallationObject::Reflect(Engine::TypeBuilder<InstallationObject>& builder) {
    builder.Base<InteractiveItem>()
        .Field("installationObjectTarget", &InstallationObject::installationObjectTarget)
        .Field("m_EnableChangeParent", &InstallationObject::m_EnableChangeParent)
        .Field("m_jumpPower", &InstallationObject::m_jumpPower)
        .Method("FixBoard", &InstallationObject::FixBoard);
}

bool InstallationObject::IsCanMove() const { return !m_isFixed && InteractiveItem::IsCanMove(); }

void InstallationObject::Awake() {
    InteractiveItem::Awake();
    // The pose a missed drop returns to, taken before any drag can move the part.
    m_initPosition = transform().position();
    m_initRotation = transform().eulerAngles();
    Init();
}

void InstallationObject::OnDestroy() {
    DeInit();
    InteractiveItem::OnDestroy();
}

void InstallationObject::Init() {
    SelectionHandler* handler = m_selectionHandler.Get();
    // The flag keeps a repeated Init from adding the listeners twice. Without a handler it stays
    // false, so a later call can still subscribe.
    if (m_listening || !handler) return;
    handler->OnSelect().Add(this, &InstallationObject::OnSelect);
    handler->OnUnselect().Add(this, &InstallationObject::OnUnselect);
    m_listening = true;
}

void InstallationObject::DeInit() {
    SelectionHandler* handler = m_selectionHandler.Get();
    if (m_listening && handler) {
        handler->OnSelect().Remove(this, &InstallationObject::OnSelect);
        handler->OnUnselect().Remove(this, &InstallationObject::OnUnselect);
    }
    m_listening = false;
}

void InstallationObject::OnSelect() {
    // Caught on its way back: the finger has it again.
    Engine::TweenFacade::Kill(&transform());
    if (InstallationObjectTarget* target = installationObjectTarget.Get()) target->ShowTarget();
}

// Compares the component itself, so the ghost of another part is ignored. A missing target never
// matches, which is why the trigger handlers use installationObjectTarget without a check of their
// own.
bool InstallationObject::IsOwnTarget(const Engine::Collider& other) const {
    const InstallationObjectTarget* target = installationObjectTarget.Get();
    return target && other.gameObject().GetComponent<InstallationObjectTarget>() == target;
}

void InstallationObject::OnTriggerEnter(Engine::Collider& other) {
    if (m_isFixed || !IsOwnTarget(other)) return;
    installationObjectTarget->SetColor();
    m_inTargetArea = true;
}

void InstallationObject::OnTriggerExit(Engine::Collider& other) {
    // The part is not fixed until it lands, so the exit caused by hiding the ghost still passes
    // here and clears the colour and the flag for the next pick-up.
    if (m_isFixed || !IsOwnTarget(other)) return;
    installationObjectTarget->ResetColor();
    m_inTargetArea = false;
}

void InstallationObject::OnUnselect() {
    // Hiding the ghost switches its trigger off, which ends the overlap at once; where the part was let
    // go is decided by the overlap as it stood at the release.
    const bool overTarget = m_inTargetArea;
    InstallationObjectTarget* target = installationObjectTarget.Get();
    if (target) target->HideTarget();
    Engine::Transform& own = transform();
    // A missed drop restores both position and rotation, since the drag may have changed either.
    // The turn takes 0.4 s and the hop 0.5 s, so the part is upright again before it lands.
    if (!overTarget || !target) {
        Engine::Tweens::Jump(own, m_initPosition, m_jumpPower, 1, kJumpSeconds);
        Engine::Tweens::Rotate(own, m_initRotation, kRotateSeconds);
        return;
    }
    Engine::Transform& place = target->transform();
    Engine::Tweens::Rotate(own, place.rotation(), kRotateSeconds);
    // The part counts as installed on landing, half a second after the release, not at the release
    // itself. The callback holds a Ref instead of a bare this because the part may be destroyed
    // during the hop.
    Engine::Tweens::Jump(own, place.position(), m_jumpPower, 1, kJumpSeconds)
        .OnComplete([self = Engine::Ref<InstallationObject>(this)] {
            if (InstallationObject* part = self.Get()) part->FixBoard();
        });
    if (m_EnableChangeParent) own.SetParent(&place, true);
}

void InstallationObject::FixBoard() {
    if (m_isFixed) return;
    // Set before the event, because InstallationObjectsLevel reads IsFixed while handling it; the
    // other way round, the last part would still look loose and the level would not be won.
    m_isFixed = true;
    m_onFixObject.Invoke();
    DeInit();
}

}  // namespace Game

ENGINE_COMPONENT(Game::InstallationObject)
