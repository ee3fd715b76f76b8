/*
 * Turns presses on a collider into editor events, with two flags deciding whether a press counts.
 * A click may start a two-leg move, and m_isMoving blocks further presses until it ends. A hold
 * sets m_isHoldButton, which Release clears when the finger lifts or leaves the collider.
 */
#include "minigames/interactables/WorldButton.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

ENGINE_ENUM(Game::WorldButton::TypeActivity, {"Click", Game::WorldButton::TypeActivity::Click},
            {"Hold", Game::WorldButton::TypeActivity::Hold})

namespace Game {

void WorldButton::Reflect(Engine::TypeBuilder<WorldButton>& builder) {
    builder.Field("m_isEnable", &WorldButton::m_isEnable)
        .Field("m_typeActivity", &WorldButton::m_typeActivity)
        .Field("m_editorMouseDown", &WorldButton::m_editorMouseDown)
        .Field("m_editorMouseUp", &WorldButton::m_editorMouseUp)
        .Field("m_isEnableAnimation", &WorldButton::m_isEnableAnimation)
        .Field("m_duration", &WorldButton::m_duration)
        .Field("m_endMovePosition", &WorldButton::m_endMovePosition)
        .Field("m_startMovePosition", &WorldButton::m_startMovePosition)
        .Field("m_isMoving", &WorldButton::m_isMoving)
        .Field("m_isHoldButton", &WorldButton::m_isHoldButton)
        .Method("SetDefaultEndMovePosition", &WorldButton::SetDefaultEndMovePosition);
}

// The rest position comes from the scene pose at this point and replaces whatever value the
// reflected field held.
void WorldButton::Awake() { m_startMovePosition = transform().localPosition(); }

void WorldButton::SetDefaultEndMovePosition() { m_endMovePosition = transform().localPosition(); }

void WorldButton::OnMouseDown() {
    // A click button without animation never sets either flag here, so each press on it fires.
    if (!m_isEnable || m_isMoving || m_isHoldButton) return;
    if (m_typeActivity == TypeActivity::Hold) {
        m_isHoldButton = true;
        // A hold snaps to the pressed pose and back without a tween; m_duration matters only to
        // the click animation.
        if (m_isEnableAnimation) transform().SetLocalPosition(m_endMovePosition);
    } else if (m_isEnableAnimation) {
        PlayClickAnimation();
    }
    // Runs at the press itself in both modes, without waiting for the click animation to finish.
    if (!m_editorMouseDown.empty()) m_editorMouseDown.Invoke();
}

void WorldButton::Release() {
    // A hold that slid off is over already; the later lift of the finger finds nothing to release.
    if (!m_isEnable || m_typeActivity != TypeActivity::Hold || !m_isHoldButton) return;
    if (m_isEnableAnimation) transform().SetLocalPosition(m_startMovePosition);
    // Cleared before the event, so a handler that asks IsHoldButton already gets false.
    m_isHoldButton = false;
    if (!m_editorMouseUp.empty()) m_editorMouseUp.Invoke();
}

void WorldButton::PlayClickAnimation() {
    // Stays set through both legs: with a duration of 0.5, presses are ignored for about one
    // second.
    m_isMoving = true;
    Engine::TweenFacade::Sequence()
        .Append(Engine::Tweens::MoveLocal(transform(), m_endMovePosition, m_duration))
        .Append(Engine::Tweens::MoveLocal(transform(), m_startMovePosition, m_duration))
        .SetTarget(transform())
        .OnComplete([this] { m_isMoving = false; });
}

}  // namespace Game

ENGINE_COMPONENT(Game::WorldButton)
