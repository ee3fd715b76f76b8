/*
 * Sends an object to a target in two stages. Move raises the start event and schedules a wait,
 * then StartJump reads the target's pose and starts a turn and a single-hop jump that share one
 * duration. The end event hangs on the jump's completion, not on the turn's.
 */
#include "minigames/interactables/Mover.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Game {

void Mover::Reflect(Engine::TypeBuilder<Mover>& builder) {
    builder.Field("m_delay", &Mover::m_delay)
        .Field("m_jumpPower", &Mover::m_jumpPower)
        .Field("m_duration", &Mover::m_duration)
        .Field("m_EnableChangeParent", &Mover::m_EnableChangeParent)
        .Field("m_OnStartMove", &Mover::m_OnStartMove)
        .Field("m_OnEndMove", &Mover::m_OnEndMove)
        .Method("Move", &Mover::Move);
}

void Mover::Move(Engine::Transform* target) {
    // Raised before the target check, so a call with a null target still runs the start event,
    // though no jump and no end event follow.
    if (!m_OnStartMove.empty()) m_OnStartMove.Invoke();
    if (!target) return;
    // The target may go before the wait ends; then there is nowhere to jump to.
    Engine::Ref<Engine::Transform> watched(target);
    Engine::TweenFacade::Delay(m_delay, [this, watched] {
        if (Engine::Transform* t = watched.Get()) StartJump(*t);
    }).SetTarget(transform());
}

void Mover::StartJump(Engine::Transform& target) {
    Engine::Transform& own = transform();
    // Both tweens work from copies taken here, so the target's pose is not read again once the
    // jump has begun.
    const Engine::Quaternion rotation = target.rotation();
    const Engine::Vector3 position = target.position();
    if (m_EnableChangeParent) own.SetParent(&target, true);
    Engine::Tweens::Rotate(own, rotation, m_duration);
    Engine::Tweens::Jump(own, position, m_jumpPower, 1, m_duration).OnComplete([this] {
        if (!m_OnEndMove.empty()) m_OnEndMove.Invoke();
    });
}

}  // namespace Game

ENGINE_COMPONENT(Game::Mover)
