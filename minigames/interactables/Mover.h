#pragma once

#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Hops its object onto a target transform: a jump arc to the target's position while turning to its
// rotation, after an optional wait.
class Mover : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Mover>& builder);

    // The target's pose is read when the wait is over, so a target still moving by then is met where it is.
    void Move(Engine::Transform* target);

    float m_delay = 0.0f;
    float m_jumpPower = 0.5f;
    float m_duration = 0.5f;
    bool m_EnableChangeParent = false;
    Engine::EditorEvent m_OnStartMove;
    Engine::EditorEvent m_OnEndMove;

private:
    void StartJump(Engine::Transform& target);
};

}  // namespace Game
