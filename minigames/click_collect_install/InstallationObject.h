#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "minigames/interactables/InteractiveItem.h"

namespace Engine {
class Collider;
}

namespace Game {

class InstallationObjectTarget;

// A part the player drags to where it belongs. Picking it up shows its ghost target; over the ghost the
// ghost turns to its active colour. Let go over it, the part hops into place and is fixed for good (it
// no longer follows the finger); let go anywhere else, it hops back to where it started.
//
// Overlaps come from the physics step, so the part's object needs a trigger collider and a kinematic
// rigidbody besides the selection handler it is held by.
class InstallationObject : public InteractiveItem {
public:
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kRotateSeconds = 0.4f;

    static void Reflect(Engine::TypeBuilder<InstallationObject>& builder);

    bool IsCanMove() const override;
    bool IsFixed() const { return m_isFixed; }
    bool InTargetArea() const { return m_inTargetArea; }
    // Raised once, when the part has landed in place.
    Engine::Event<>& OnFixObject() { return m_onFixObject; }

    // Listening to the selection handler, on creation; and no longer, on destruction or once fixed.
    void Init();
    void DeInit();
    void OnSelect();
    void OnUnselect();
    void FixBoard();

    Engine::Ref<InstallationObjectTarget> installationObjectTarget;
    bool m_EnableChangeParent = false;
    float m_jumpPower = 0.5f;  // world units

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    // `other` is this part's own ghost.
    bool IsOwnTarget(const Engine::Collider& other) const;

    Engine::Vector3 m_initPosition{0.0f};
    Engine::Vector3 m_initRotation{0.0f};  // Euler degrees
    bool m_inTargetArea = false;
    bool m_isFixed = false;
    bool m_listening = false;
    Engine::Event<> m_onFixObject;
};

}  // namespace Game
