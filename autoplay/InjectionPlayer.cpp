/*
 * Presses and holds the syringe at each point it lands on. Play works from the pointer's state:
 * while the finger is down it watches for a reason to lift, and while it is up it waits for the
 * syringe to land and its screen point to settle before pressing. Lifting resets the settled view,
 * so each new press has to wait for that again.
 */
#include "autoplay/InjectionPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/IAutoplayShots.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/physics/Collider.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "minigames/tools/Injection.h"
#include "minigames/tools/InjectionLevel.h"

namespace Game {

InjectionPlayer::InjectionPlayer(InjectionLevel& level) : m_level(&level) {}

Injection* InjectionPlayer::Syringe() const {
    const InjectionLevel* level = m_level.Get();
    return level ? level->gameObject().GetComponentInChildren<Injection>() : nullptr;
}

void InjectionPlayer::Play(AutoplayContext& context) {
    InjectionLevel* level = m_level.Get();
    Injection* syringe = Syringe();
    // Holding the finger down must still count as idle, since the branch below runs only past this
    // check.
    if (!level || !context.pointer.idle()) return;
    if (context.pointer.pressed()) {
        // Holding: the syringe hopping to the next point is the sign this one is done.
        m_heldFor += context.deltaTime;
        if (!syringe || syringe->IsMoving() || level->IsCompleted() || m_heldFor > kMaxHoldSeconds) {
            context.pointer.Release();
            m_view.Reset();
        }
        return;
    }
    if (!syringe) {
        m_stuck = "no syringe";
        return;
    }
    // The message is set on every frame of a hop and replaced after landing, so it lasts only if
    // the syringe keeps moving.
    if (syringe->IsMoving()) {
        m_stuck = "the syringe never landed";
        m_view.Reset();
        return;
    }
    const Engine::Camera* camera = Engine::MainCamera();
    const auto* collider = syringe->gameObject().GetComponent<Engine::Collider>();
    const std::optional<Engine::Vector2> at = camera && collider ? ScreenLocator::TapPointOf(*collider, *camera)
                                                                 : std::nullopt;
    if (!at) {
        m_stuck = "the syringe is not on screen to press";
        return;
    }
    // Already set while the view settles and through the hold, because the holding branch leaves
    // the message alone.
    m_stuck = "holding the syringe did not finish the injection";
    if (!m_view.Settled(*at)) return;
    if (context.shots && !m_beforeShotTaken) {
        m_beforeShotTaken = true;
        context.shots->Request(context.shotName + "-before");
        // Returning here leaves the press to a later frame, so the picture shows the syringe
        // untouched.
        return;
    }
    context.pointer.Press(*at);
    m_heldFor = 0.0f;
}

void InjectionPlayer::OnWon(AutoplayContext& context) {
    if (context.shots) context.shots->Request(context.shotName + "-won");
}

}  // namespace Game
