#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The syringe. Pressed on its collider once it is placed, it runs its injection animation (the
// animator's "Speed" parameter drives the state's pace); lifting the finger holds the animation where it
// is. Move hops it onto the next point; presses while it travels are ignored.
class Injection : public Engine::Component {
public:
    static constexpr const char* kSpeedParameter = "Speed";

    static void Reflect(Engine::TypeBuilder<Injection>& builder);

    // Turns to the target's rotation and jumps onto its position, both over m_durationJump; placed when
    // the jump lands.
    void Move(Engine::Transform* target);
    // For the end of the injection animation: raises OnInjectionIsOver.
    void CompleteInjection();

    bool IsMoving() const { return m_isMoving; }

    float m_speedInjection = 1.0f;
    float m_jumpPower = 0.5f;
    float m_durationJump = 0.5f;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Event<> OnInjectionIsOver;

protected:
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    void SetSpeed(float speed);

    // Also true until the first Move has placed it.
    bool m_isMoving = true;
};

}  // namespace Game
