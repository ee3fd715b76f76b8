/*
 * Holds a body's settings and velocities and passes them to a Bullet body when one exists. Without
 * one, before joining a PhysicsWorld or after leaving it, the setters still store their values and
 * the velocity getters return the stored ones. Mass and the kinematic flag make the world rebuild
 * the body; drag, gravity and the rotation lock go through ApplySettings. CaptureState copies
 * Bullet's velocities back before the body is dropped or becomes kinematic.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

// Bullet damps by (1 - d)^dt; a drag of k per second wants e^(-k dt).
btScalar DampingFor(float drag) { return static_cast<btScalar>(1.0 - std::exp(-static_cast<double>(drag))); }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Normally OnDisable has taken us out already; this covers teardown paths that skip callbacks.
    if (m_world) m_world->ForgetBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN fails the comparison, infinity the second test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        throw std::invalid_argument("Rigidbody on '" + gameObject().path() + "': mass " + std::to_string(mass) +
                                    " must be a positive number of kilograms");
    }
    m_mass = mass;
    if (m_world) m_world->RebuildBody(*this);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (m_isKinematic == isKinematic) return;
    // Must run before the flag changes, since CaptureState does nothing for a kinematic body. On
    // becoming kinematic the velocities are then zeroed, so switching back does not bring old
    // motion along.
    CaptureState();
    m_isKinematic = isKinematic;
    if (isKinematic) m_velocity = m_angularVelocity = Vector3(0.0f);
    if (m_world) m_world->RebuildBody(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f)) {
        throw std::invalid_argument("Rigidbody on '" + gameObject().path() + "': drag " + std::to_string(drag) +
                                    " is negative or NaN");
    }
    m_drag = drag;
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0.0f)) {
        throw std::invalid_argument("Rigidbody on '" + gameObject().path() + "': angular drag " +
                                    std::to_string(angularDrag) + " is negative or NaN");
    }
    m_angularDrag = angularDrag;
    ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    // The zero angular factor set by ApplySettings only blocks new spin, so the present spin has
    // to be stopped here.
    if (freeze) SetAngularVelocity(Vector3(0.0f));
    ApplySettings();
}

Vector3 Rigidbody::velocity() const { return m_body ? FromBullet(m_body->getLinearVelocity()) : m_velocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (m_isKinematic) return;
    m_velocity = velocity;
    if (m_body) {
        m_body->setLinearVelocity(ToBullet(velocity));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect.
        m_body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return m_body ? FromBullet(m_body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (m_isKinematic) return;
    m_angularVelocity = angularVelocity;
    if (m_body) {
        m_body->setAngularVelocity(ToBullet(angularVelocity));
        m_body->activate(true);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        // Bullet gathers Force and Acceleration for the next step, so they are dropped without a
        // body. The other modes change the velocity at once and also work on the stored value.
        // With mass 2, an Impulse of 10 adds 5 to the velocity, and an Acceleration of 3 is
        // applied as a force of 6.
        case ForceMode::Force:
        case ForceMode::Acceleration:
            if (!m_body) return;
            m_body->applyCentralForce(ToBullet(mode == ForceMode::Force ? force : force * m_mass));
            m_body->activate(true);
            return;
        case ForceMode::Impulse: SetVelocity(velocity() + force / m_mass); return;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); return;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_isKinematic) return;
    if (mode == ForceMode::VelocityChange) {
        SetAngularVelocity(angularVelocity() + torque);
        return;
    }
    // The others go through the inertia tensor, which only the simulation body knows.
    if (!m_body) return;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force: m_body->applyTorque(t); break;
        case ForceMode::Impulse: m_body->applyTorqueImpulse(t); break;
        // Turns the wanted angular acceleration into the body's local axes, multiplies it by the
        // inertia there and turns it back. With an inverse inertia of 0.5 the inertia is 2, so 3
        // becomes a torque of 6. An axis with inverse 0 cannot be turned and gets no torque, which
        // also avoids a division by zero.
        case ForceMode::Acceleration: {
            const btMatrix3x3& basis = m_body->getWorldTransform().getBasis();
            const btVector3 inverse = m_body->getInvInertiaDiagLocal();
            auto invert = [](btScalar v) { return v != 0 ? 1 / v : btScalar(0); };
            const btVector3 inertia(invert(inverse.x()), invert(inverse.y()), invert(inverse.z()));
            m_body->applyTorque(basis * (inertia * (basis.transpose() * t)));
            break;
        }
        case ForceMode::VelocityChange: break;
    }
    m_body->activate(true);
}

bool Rigidbody::IsSleeping() const { return m_body && m_body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (m_body) m_body->activate(true);
}

void Rigidbody::OnEnable() {
    // With no PhysicsWorld registered the component stays out; the world's constructor picks it up
    // later.
    if (PhysicsWorld* world = gameObject().world().services().Find<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (m_world) m_world->RemoveBody(*this);
}

void Rigidbody::ApplySettings() {
    if (!m_body) return;
    // A drag of 1 gives a damping of about 0.632, so over a step of 0.02 seconds Bullet keeps (1 -
    // 0.632)^0.02, about 0.98, of the velocity.
    m_body->setDamping(DampingFor(m_drag), DampingFor(m_angularDrag));
    m_body->setAngularFactor(m_freezeRotation ? 0.0f : 1.0f);
    const Vector3 gravity = m_useGravity && !m_isKinematic && m_world ? m_world->gravity() : Vector3(0.0f);
    m_body->setGravity(ToBullet(gravity));
}

void Rigidbody::CaptureState() {
    if (!m_body || m_isKinematic) return;
    m_velocity = FromBullet(m_body->getLinearVelocity());
    m_angularVelocity = FromBullet(m_body->getAngularVelocity());
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& b) {
    // Reflection writes through the setters, so a value set that way meets the same checks and
    // exceptions and reaches a live body.
    b.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Rigidbody)
