/*
 * Keeps a body kinematic until it is thrown and reports contacts, solid or trigger, through OnHit.
 * The kinematic flag is the held state: Awake and ReturnToStart set it, and Throw clears it. Awake
 * has to run before ReturnToStart, because it records the pose to return to.
 */
#include "minigames/throwing/Throwable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void Throwable::Reflect(Engine::TypeBuilder<Throwable>& builder) { builder.Field("m_rigidbody", &Throwable::m_rigidbody); }

void Throwable::Awake() {
    m_startPosition = transform().position();
    m_startRotation = transform().rotation();
    if (Engine::Rigidbody* body = m_rigidbody.Get()) body->SetIsKinematic(true);
}

bool Throwable::IsHeld() const {
    const Engine::Rigidbody* body = m_rigidbody.Get();
    return !body || body->isKinematic();
}

void Throwable::Throw(Engine::Vector3 direction, float force) {
    Engine::Rigidbody* body = m_rigidbody.Get();
    if (!body) return;
    // Must come before the impulse, since forces do not move a kinematic body.
    body->SetIsKinematic(false);
    body->AddForce(direction * force, Engine::ForceMode::Impulse);
}

void Throwable::ReturnToStart() {
    if (Engine::Rigidbody* body = m_rigidbody.Get()) {
        // An impulse adds to existing velocity, so leftover speed must not carry into the next
        // throw.
        body->SetVelocity(Engine::Vector3(0.0f));
        body->SetAngularVelocity(Engine::Vector3(0.0f));
        body->SetIsKinematic(true);
    }
    transform().SetPositionAndRotation(m_startPosition, m_startRotation);
}

void Throwable::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::Vector3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    OnHit.Invoke(collision.gameObject, at);
}

void Throwable::OnTriggerEnter(Engine::Collider& other) {
    const Engine::Vector3 own = transform().position();
    // A trigger reports no contact point: own position (2, 5, 1) and another object at height 0
    // give (2, 0, 1).
    OnHit.Invoke(&other.gameObject(), {own.x, other.transform().position().y, own.z});
}

}  // namespace Game

ENGINE_COMPONENT(Game::Throwable)
