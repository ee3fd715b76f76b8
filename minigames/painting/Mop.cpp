/*
 * Runs the drag step, then eases the view's blend towards the normalized move direction. The
 * view's current values are the starting point of each step, so no blend is stored here.
 */
#include "minigames/painting/Mop.h"

#include "engine/core/Math.h"
#include "engine/reflect/TypeBuilder.h"
#include "minigames/painting/MopView.h"

namespace Game {

void Mop::Reflect(Engine::TypeBuilder<Mop>& builder) {
    builder.Base<DefaultBrush>()
        .Field("m_cleaningBrushView", &Mop::m_cleaningBrushView)
        .Field("m_animationSpeed", &Mop::m_animationSpeed);
}

void Mop::OnUpdate(float deltaTime) {
    HandleInput();
    MopView* view = m_cleaningBrushView.Get();
    if (!view) return;
    const Engine::Vector2 direction = m_moveDirection;
    const float length = glm::length(direction);
    // Dividing a zero vector by its length would give NaN, which the next tick would read back
    // from the view; zero instead eases the blend to rest.
    const Engine::Vector2 n = length > 0.0f ? direction / length : Engine::Vector2(0.0f);
    // At speed 1.5 and a 0.02 s tick, t is 0.03, so a blend at 0 heading for 1 moves to 0.03.
    const float t = m_animationSpeed * deltaTime;  // Lerp clamps it to 1
    const float moveX = Engine::Mathf::Lerp(view->MoveX(), n.x, t);
    const float moveZ = Engine::Mathf::Lerp(view->MoveZ(), n.y, t);
    view->DisplayMovement(moveX, moveZ);
}

}  // namespace Game

ENGINE_COMPONENT(Game::Mop)
