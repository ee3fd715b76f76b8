/*
 * Runs the syringe as a two-state machine around m_isMoving: travelling, when presses do nothing,
 * and placed, when a press sets the animator's speed and a release sets it to 0. Move enters the
 * first state and the landing of its jump enters the second. The end of an injection goes out
 * through CompleteInjection to listeners of OnInjectionIsOver.
 */
#include "minigames/tools/Injection.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Game {

void Injection::Reflect(Engine::TypeBuilder<Injection>& builder) {
    builder.Field("m_speedInjection", &Injection::m_speedInjection)
        .Field("m_jumpPower", &Injection::m_jumpPower)
        .Field("m_durationJump", &Injection::m_durationJump)
        .Field("m_animator", &Injection::m_animator)
        .Field("m_isMoving", &Injection::m_isMoving)
        .Method("Move", &Injection::Move)
        .Method("CompleteInjection", &Injection::CompleteInjection);
}

void Injection::OnMouseDown() {
    if (!m_isMoving) SetSpeed(m_speedInjection);
}

void Injection::OnMouseUp() { SetSpeed(0.0f); }

void Injection::SetSpeed(float speed) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetFloat(kSpeedParameter, speed);
}

void Injection::Move(Engine::Transform* target) {
    m_isMoving = true;
    // A finger still held from the point just finished must not inject at the next one before it is
    // pressed there.
    SetSpeed(0.0f);
    // With no target no jump starts, so m_isMoving stays true and presses stay ignored until a
    // later Move lands.
    if (!target) return;
    Engine::Transform& own = transform();
    // Both tweens share one duration, so the turn ends with the landing; the jump's completion is
    // what reopens presses.
    Engine::Tweens::Rotate(own, target->rotation(), m_durationJump);
    Engine::Tweens::Jump(own, target->position(), m_jumpPower, 1, m_durationJump).OnComplete([this] { m_isMoving = false; });
}

void Injection::CompleteInjection() { OnInjectionIsOver.Invoke(); }

}  // namespace Game

ENGINE_COMPONENT(Game::Injection)
