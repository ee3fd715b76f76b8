#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "minigames/interactables/InteractableObject.h"

namespace Engine {
class Animator;
class Collider;
}  // namespace Engine

namespace Game {

// Follows the finger whenever one is down and swings while it is: the animator's "Speed" float is 1
// with a finger on the screen and 0 without, so the swing state runs only while touching and holds
// its pose otherwise. Each swing whose head reaches a nail's collider is one stroke on that nail.
//
// The head's trigger has to be on the hammer's own object (with a kinematic rigidbody) for the
// overlaps to reach it, so the swing turns the whole object about its pivot rather than a child.
class Hammer : public InteractableObject {
public:
    static constexpr const char* kSpeedParameter = "Speed";

    static void Reflect(Engine::TypeBuilder<Hammer>& builder);

    bool IsCanMove() const override { return true; }
    void OnUpdate(float deltaTime) override;

    Engine::Ref<Engine::Animator> m_animator;
    // Runs after every stroke that landed on a nail not yet in (a knock, a puff of dust).
    Engine::EditorEvent m_onStrike;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Game
