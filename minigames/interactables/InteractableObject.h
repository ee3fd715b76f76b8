#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class IInputManager;
class IUpdateManager;

// A tool or item that follows the finger over a surface while the finger is down. Each update-manager
// tick it casts a ray from the touch point, sits on the surface it hits (optionally turning towards the
// surface normal), then lets the subclass act through OnInputHandled.
class InteractableObject : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<InteractableObject>& builder);

    void Inject(Engine::DiContainer& container) override;

    virtual bool IsCanMove() const = 0;
    // The update manager's tick; the base runs the drag step.
    virtual void OnUpdate(float deltaTime);
    virtual void MoveTo(Engine::Vector3 position);
    virtual void OnInputHandled() {}

    // The drag step: placement under the finger, then OnInputHandled, while a finger is down and the
    // object may move.
    void HandleInput();
    // One placement ray from the touch point (plus m_raycastOffset) through the main camera.
    void MoveCleaningBrush();

    Engine::Vector2 MoveDirection() const { return m_moveDirection; }
    Engine::Vector2 LastInputPosition() const { return m_lastInputPosition; }
    Engine::Vector3 StartPosition() const { return m_startPosition; }
    bool IsInputHandle() const;

    Engine::Vector2 m_raycastOffset{0.0f};
    Engine::Vector3 m_MoveOffset{0.0f};
    Engine::LayerMask m_moveLayers;
    bool m_isNormalRotation = false;
    bool m_isReversNormal = true;
    float m_roateSpeed = 0.2f;
    bool m_isFreezeX = false;
    bool m_isFreezeY = false;
    bool m_isFreezeZ = false;
    bool m_isLocalMove = false;
    Engine::Ref<Engine::Transform> m_startRootTransform;  // space of a local move; the parent when unset

    Engine::Ref<IInputManager> m_inputManager;
    Engine::Ref<IUpdateManager> m_updateManager;
    Engine::Ref<Engine::Camera> m_mainCamera;

protected:
    // Subclasses overriding these call the base first.
    void Awake() override;
    void OnDestroy() override;

    Engine::Vector2 m_lastInputPosition{0.0f};
    Engine::Vector2 m_moveDirection{0.0f};
    Engine::Vector3 m_startPosition{0.0f};

private:
    void Subscribe();

    bool m_subscribed = false;
    bool m_startPositionTaken = false;
};

}  // namespace Game
