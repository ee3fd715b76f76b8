/*
 * Links finger input to a timed pull on one target at a time. SetTarget starts a jump, its landing
 * sets m_isGripping, and from then on drag events use up m_currentTakeOutTime while moving the
 * tweezers from m_startPosition to the end point. Input handlers are attached while the component
 * is enabled and awake, with m_subscribed keeping them from being added twice.
 */
#include "minigames/tools/Pincette.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "level_play/IInputManager.h"
#include "level_play/ServiceRef.h"
#include "minigames/tools/PincetteTarget.h"

namespace Game {

void Pincette::Reflect(Engine::TypeBuilder<Pincette>& builder) {
    builder.Field("m_maxMovement", &Pincette::m_maxMovement)
        .Field("m_xDirectionRange", &Pincette::m_xDirectionRange)
        .Field("m_yDirectionRange", &Pincette::m_yDirectionRange)
        .Field("m_jumpPower", &Pincette::m_jumpPower)
        .Field("m_jumpDuration", &Pincette::m_jumpDuration);
}

void Pincette::Inject(Engine::DiContainer& container) {
    // Must come before the reference is replaced, since the handlers have to be removed from the
    // manager they were added to.
    Unsubscribe();
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
    // Injection normally comes before creation; injected later, it listens from here.
    if (m_awake && isActiveAndEnabled()) Subscribe();
}

void Pincette::Awake() {
    m_awake = true;
    Subscribe();
}

void Pincette::OnEnable() {
    if (m_awake) Subscribe();
}

void Pincette::OnDisable() { Unsubscribe(); }

void Pincette::Subscribe() {
    IInputManager* input = m_inputManager.Get();
    if (m_subscribed || !input) return;
    input->EventInputDown().Add(this, &Pincette::OnInputDown);
    input->EventInput().Add(this, &Pincette::OnInputDrag);
    input->EventInputUp().Add(this, &Pincette::OnInputUp);
    m_subscribed = true;
}

void Pincette::Unsubscribe() {
    if (!m_subscribed) return;
    if (IInputManager* input = m_inputManager.Get()) {
        input->EventInputDown().Remove(this, &Pincette::OnInputDown);
        input->EventInput().Remove(this, &Pincette::OnInputDrag);
        input->EventInputUp().Remove(this, &Pincette::OnInputUp);
    }
    m_subscribed = false;
}

PincetteTarget* Pincette::CurrentTarget() const { return m_currentTarget.Get(); }

// Stays at the press point for the whole drag, so the lean depends on total travel and not on the
// last step.
void Pincette::OnInputDown(Engine::Vector2 position) { m_prevPosition = position; }

void Pincette::OnInputDrag(Engine::Vector2) {
    RotateForward();
    TakeOutTarget();
}

void Pincette::OnInputUp(Engine::Vector2) { transform().SetForward({0.0f, 0.0f, 1.0f}); }

// Pressed at (100, 100) with the finger now at (250, 100) and m_maxMovement 300, v is (-150, 0),
// its length is half the maximum, and the result is (-0.5, 0, 1). Without an input manager the way
// is zero and the result points straight ahead.
Engine::Vector3 Pincette::GetRotationDirection() const {
    const IInputManager* input = m_inputManager.Get();
    const Engine::Vector2 at = input ? input->InputPosition() : m_prevPosition;
    const Engine::Vector2 v = m_prevPosition - at;
    const float length = glm::length(v);
    Engine::Vector2 d(0.0f);
    if (length > 0.0f && m_maxMovement > 0.0f) d = v / length * std::clamp(length / m_maxMovement, 0.0f, 1.0f);
    return {d.x, d.y, 1.0f};
}

void Pincette::RotateForward() {
    const Engine::Vector3 d = GetRotationDirection();
    // std::clamp needs its upper bound to be no less than the lower, so a range entered with max
    // below min collapses to min.
    transform().SetForward({std::clamp(d.x, m_xDirectionRange.min, std::max(m_xDirectionRange.min, m_xDirectionRange.max)),
                            std::clamp(d.y, m_yDirectionRange.min, std::max(m_yDirectionRange.min, m_yDirectionRange.max)),
                            1.0f});
}

void Pincette::TakeOutTarget() {
    PincetteTarget* target = m_currentTarget.Get();
    // Until the jump onto it has landed the jump owns the tweezers' position, and the target is not yet
    // in their grip to come along.
    if (!target || !m_isGripping) return;
    // The remaining time survives lifting the finger, so the next drag continues the pull where it
    // stopped.
    m_currentTakeOutTime -= Engine::Time::deltaTime();
    const Engine::Vector3 end = m_startPosition - target->TakeOutDirection();
    const float total = target->TakeOutTime();
    // For a 5 second target, 4 seconds remaining gives t = 0.2, a fifth of the way out. A take-out
    // time of zero or less finishes on the first pull.
    const float t = total > 0.0f ? std::clamp(1.0f - m_currentTakeOutTime / total, 0.0f, 1.0f) : 1.0f;
    transform().SetPosition(m_startPosition + (end - m_startPosition) * t);
    if (t < 1.0f) return;
    // The grip is cleared before the callbacks run, so a listener may call SetTarget for the next
    // target without it being wiped here.
    m_isGripping = false;
    m_currentTarget = nullptr;
    target->OnTakeOut();
    target->transform().SetParent(transform().parent(), true);
    EventTargetRemoved.Invoke();
}

void Pincette::SetTarget(PincetteTarget* target) {
    m_currentTarget = target;
    m_isGripping = false;
    if (!target) return;
    m_currentTakeOutTime = target->TakeOutTime();
    m_startPosition = target->transform().position();
    Engine::Ref<PincetteTarget> gripped(target);
    Engine::Tweens::Jump(transform(), m_startPosition, m_jumpPower, 1, m_jumpDuration).OnComplete([this, gripped] {
        PincetteTarget* held = gripped.Get();
        // The target may have gone or been replaced during the jump; a landing that no longer
        // matches the current target must not grip.
        if (!held || m_currentTarget.Get() != held) return;
        held->transform().SetParent(&transform(), true);
        m_isGripping = true;
    });
}

}  // namespace Game

ENGINE_COMPONENT(Game::Pincette)
