/*
 * Passes the mop's movement blend to and from the animator, which is the only place the values are
 * kept. What DisplayMovement writes is what MoveX and MoveZ return for the next easing step;
 * without an animator, writes are dropped.
 */
#include "minigames/painting/MopView.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"

namespace Game {

void MopView::Reflect(Engine::TypeBuilder<MopView>& builder) { builder.Field("m_animator", &MopView::m_animator); }

void MopView::DisplayMovement(float moveX, float moveZ) {
    Engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    animator->SetFloat(kMoveX, moveX);
    animator->SetFloat(kMoveZ, moveZ);
}

float MopView::MoveX() const {
    const Engine::Animator* animator = m_animator.Get();
    return animator ? animator->GetFloat(kMoveX) : 0.0f;
}

float MopView::MoveZ() const {
    const Engine::Animator* animator = m_animator.Get();
    return animator ? animator->GetFloat(kMoveZ) : 0.0f;
}

}  // namespace Game

ENGINE_COMPONENT(Game::MopView)
