#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The object a throwing sub-level throws. It rests where it was authored (its body kinematic) until
// Throw gives it an impulse; from then on every contact is reported through OnHit, with the other object
// and a world position: the first contact point of a collision, or for a trigger entered this object's
// own x and z at the trigger object's height.
class Throwable : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Throwable>& builder);

    // The body goes dynamic and gets the impulse direction x force (for a body of mass 1, that is the
    // velocity it leaves with).
    void Throw(Engine::Vector3 direction, float force);
    // Back where it rested at creation, held again, ready for another throw.
    void ReturnToStart();

    bool IsHeld() const;

    Engine::Ref<Engine::Rigidbody> m_rigidbody;
    Engine::Event<Engine::GameObject*, Engine::Vector3> OnHit;

protected:
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Vector3 m_startPosition{0.0f};
    Engine::Quaternion m_startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Game
