#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Range.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

class IInputManager;
class PincetteTarget;

// The tweezers. Given a target they jump onto it and grip it (the target becomes their child). While
// the finger moves they lean away from the way it went from its press point, further the further it
// went, and draw the target out along its path: every touch event (the press and each drag) pulls for
// one frame's time, so a finger held still pulls nothing. A target out is let go under the tweezers'
// parent and EventTargetRemoved is raised. Lifting the finger stands the tweezers straight again.
class Pincette : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<Pincette>& builder);

    void Inject(Engine::DiContainer& container) override;

    void SetTarget(PincetteTarget* target);
    void OnInputDown(Engine::Vector2 position);
    void OnInputDrag(Engine::Vector2 position);
    void OnInputUp(Engine::Vector2 position);
    // The lean: the forward axis from the finger's way since the press, within the ranges.
    void RotateForward();
    // (d.x, d.y, 1) with d the finger's way from the press point reversed, scaled to length 1 at
    // m_maxMovement pixels and beyond.
    Engine::Vector3 GetRotationDirection() const;
    // One frame's pull on the current target (none: nothing happens).
    void TakeOutTarget();

    PincetteTarget* CurrentTarget() const;
    float CurrentTakeOutTime() const { return m_currentTakeOutTime; }
    // The target is in the tweezers' grip (the jump onto it has landed).
    bool IsGripping() const { return m_isGripping; }

    Engine::Event<> EventTargetRemoved;
    float m_maxMovement = 300.0f;  // screen pixels
    Engine::FloatRange m_xDirectionRange{-0.5f, 0.5f};
    Engine::FloatRange m_yDirectionRange{-0.5f, 0.5f};
    float m_jumpPower = 0.05f;
    float m_jumpDuration = 0.5f;
    Engine::Ref<IInputManager> m_inputManager;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<PincetteTarget> m_currentTarget;
    Engine::Vector2 m_prevPosition{0.0f};
    Engine::Vector3 m_startPosition{0.0f};
    float m_currentTakeOutTime = 0.0f;
    bool m_isGripping = false;
    bool m_subscribed = false;
    bool m_awake = false;
};

}  // namespace Game
