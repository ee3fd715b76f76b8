#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The mop's body: a blend of movement animations driven by two animator floats.
class MopView : public Engine::Component {
public:
    static constexpr const char* kMoveX = "MoveX";
    static constexpr const char* kMoveZ = "MoveZ";

    static void Reflect(Engine::TypeBuilder<MopView>& builder);

    void DisplayMovement(float moveX, float moveZ);
    // The animator's current values; 0 without an animator.
    float MoveX() const;
    float MoveZ() const;

    Engine::Ref<Engine::Animator> m_animator;
};

}  // namespace Game
