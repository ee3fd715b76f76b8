#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btCompoundShape;
class btRigidBody;

namespace Engine {

template <class T>
class TypeBuilder;

class Collider;
class PhysicsWorld;

// How AddForce's vector is applied. Force and Acceleration act over the next physics step (and need
// the step to happen); Impulse and VelocityChange change the velocity at once.
enum class ForceMode {
    Force,           // newtons: mass matters
    Acceleration,    // metres per second squared, whatever the mass
    Impulse,         // newton-seconds: velocity changes by impulse / mass
    VelocityChange,  // metres per second, whatever the mass
};

// Puts the colliders on its own GameObject under simulation. Colliders on other objects, children
// included, stay static: a child's collider follows its transform as the body moves, and never collides
// with the body itself. A dynamic body is moved by the physics step, which writes the pose back to
// the transform; moving the transform by code teleports it. A kinematic body is not pushed by anything:
// it follows its transform every step and pushes dynamic bodies out of its way.
//
// The body's frame is the object's position and rotation, so the centre of mass is the object's origin.
// While the component is disabled (or not in a PhysicsWorld) its colliders are static and the values
// below are simply kept.
class Rigidbody : public Component {
public:
    static void Reflect(TypeBuilder<Rigidbody>& b);
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    void SetMass(float mass);  // kilograms, > 0
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    // Linear and angular damping, in 1/s (>= 0): with no other force, speed falls by a factor e^-drag a second.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World-space metres per second. A kinematic body reports the velocity its last move implied and
    // ignores SetVelocity.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // World-space radians per second about the axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Ignored by kinematic bodies. Force and Acceleration wait for a body in a PhysicsWorld.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // A body at rest for a while stops being simulated until something touches or pushes it.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodyBuilder;
    friend class ContactEvents;
    friend class PhysicsWorld;

    bool Simulated() const { return m_body != nullptr; }
    bool Dynamic() const { return !m_isKinematic; }
    void ApplySettings();  // pushes mass, damping, flags and gravity to the simulation body
    void CaptureState();   // copies the simulation's velocities into the kept values

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    bool m_freezeRotation = false;
    Vector3 m_velocity{0.0f};
    Vector3 m_angularVelocity{0.0f};

    // Simulation state, owned here and managed by the PhysicsWorld.
    PhysicsWorld* m_world = nullptr;
    std::unique_ptr<btRigidBody> m_body;
    std::unique_ptr<btCompoundShape> m_compound;
    std::vector<Collider*> m_solids;          // solid colliders on the object, in the order they joined
    std::vector<Collider*> m_childColliders;  // compound child index -> collider
    Matrix4x4 m_syncedMatrix{0.0f};  // the transform as the simulation last saw (or wrote) it
    Vector3 m_builtScale{0.0f};      // lossy scale the compound was built for
    Vector3 m_preStepVelocity{0.0f};
};

}  // namespace Engine
