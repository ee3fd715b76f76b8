/*
 * Moves an object to the point in the scene under the finger. Once created and injected it joins
 * the update manager's ticks, and each tick goes from OnUpdate through HandleInput to
 * MoveCleaningBrush, which casts a ray from the camera and places the object where it hits.
 * Subclasses steer this by overriding IsCanMove and OnUpdate. The start position from Awake
 * supplies the values for frozen axes, so it is kept in the same space the object is moved in.
 */
#include "minigames/interactables/InteractableObject.h"

#include "engine/di/DiContainer.h"
#include "engine/runtime/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Transform.h"
#include "level_play/ICameraManager.h"
#include "level_play/IInputManager.h"
#include "level_play/IUpdateManager.h"
#include "level_play/ServiceRef.h"

namespace Game {

void InteractableObject::Reflect(Engine::TypeBuilder<InteractableObject>& builder) {
    // The mask passes through a signed int, so one with the top bit set is authored as a negative
    // number: -1 becomes 0xFFFFFFFF, every layer.
    builder.Field("m_raycastOffset", &InteractableObject::m_raycastOffset)
        .Field("m_MoveOffset", &InteractableObject::m_MoveOffset)
        // Authored as the mask's bits: the physics layers are numbers here (names live in layers.json).
        .Property(
            "m_moveLayers", [](const InteractableObject& o) { return static_cast<int>(o.m_moveLayers.value); },
            [](InteractableObject& o, int bits) { o.m_moveLayers.value = static_cast<std::uint32_t>(bits); })
        .Field("m_isNormalRotation", &InteractableObject::m_isNormalRotation)
        .Field("m_isReversNormal", &InteractableObject::m_isReversNormal)
        .Field("m_roateSpeed", &InteractableObject::m_roateSpeed)
        .Field("m_isFreezeX", &InteractableObject::m_isFreezeX)
        .Field("m_isFreezeY", &InteractableObject::m_isFreezeY)
        .Field("m_isFreezeZ", &InteractableObject::m_isFreezeZ)
        .Field("m_isLocalMove", &InteractableObject::m_isLocalMove)
        .Field("m_startRootTransform", &InteractableObject::m_startRootTransform);
}

void InteractableObject::Inject(Engine::DiContainer& container) {
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
    m_updateManager = ServiceRef(container.TryResolve<IUpdateManager>());
    // An injected camera is preferred, then the camera manager's. If neither is found,
    // MoveCleaningBrush looks up the world's main camera at each move.
    if (std::shared_ptr<Engine::Camera> camera = container.TryResolve<Engine::Camera>()) {
        m_mainCamera = camera.get();
    } else if (std::shared_ptr<ICameraManager> cameras = container.TryResolve<ICameraManager>()) {
        m_mainCamera = cameras->Camera();
    }
    // Injection normally precedes creation; a tool injected later joins the ticks from here.
    if (m_startPositionTaken) Subscribe();
}

void InteractableObject::Awake() {
    m_startPosition = m_isLocalMove ? transform().localPosition() : transform().position();
    m_startPositionTaken = true;
    Subscribe();
}

void InteractableObject::OnDestroy() {
    if (m_subscribed) {
        if (IUpdateManager* updates = m_updateManager.Get()) updates->EventOnUpdate().Remove(this, &InteractableObject::OnUpdate);
    }
    m_subscribed = false;
}

void InteractableObject::Subscribe() {
    IUpdateManager* updates = m_updateManager.Get();
    // Called from both Awake and Inject, in whichever order they come; the flag keeps the object
    // from being ticked twice per update.
    if (m_subscribed || !updates) return;
    updates->EventOnUpdate().Add(this, &InteractableObject::OnUpdate);
    m_subscribed = true;
}

bool InteractableObject::IsInputHandle() const {
    const IInputManager* input = m_inputManager.Get();
    return input && input->IsInputHandle();
}

void InteractableObject::OnUpdate(float) { HandleInput(); }

void InteractableObject::HandleInput() {
    // Cleared every tick, so it is zero whenever there is no touch, the object may not move or the
    // ray hits nothing.
    m_moveDirection = Engine::Vector2(0.0f);
    if (!IsInputHandle() || !IsCanMove()) return;
    MoveCleaningBrush();
    // Runs for every handled touch, even when the ray missed and the object stayed where it was.
    OnInputHandled();
}

void InteractableObject::MoveCleaningBrush() {
    // The manager is used unchecked because HandleInput gets here only after IsInputHandle has
    // found it. The offset shifts the screen point before the ray is cast, so the object can sit
    // beside the finger.
    const Engine::Vector2 p = m_inputManager->InputPosition() + m_raycastOffset;
    Engine::Camera* camera = m_mainCamera.Get();
    if (!camera) camera = Engine::Camera::main(gameObject().world());
    Engine::RaycastHit hit;
    if (camera && Engine::Physics::Raycast(camera->ScreenPointToRay(p), Engine::Physics::kInfinity, m_moveLayers, hit)) {
        if (m_isNormalRotation) {
            const Engine::Vector3 normal = m_isReversNormal ? -hit.normal : hit.normal;
            const Engine::Vector3 forward = transform().forward();
            // Moves part of the way to the normal on each tick: forward (0,0,1), normal (0,1,0)
            // and a speed of 0.25 give (0,0.25,0.75). A speed of 1 snaps to the normal at once.
            const Engine::Vector3 blended = forward + (normal - forward) * m_roateSpeed;
            // Opposite directions can cancel out: at a speed of 0.5, (0,0,1) and (0,0,-1) blend to
            // zero, which has no direction to face, so the old rotation is kept.
            if (glm::dot(blended, blended) > 1e-12f) transform().SetForward(blended);
        }
        Engine::Vector3 target = hit.point + m_MoveOffset;
        if (m_isLocalMove) {
            // Without an authored root the parent is the space a local position is written in; at the
            // scene root local and world coincide.
            Engine::Transform* root = m_startRootTransform.Get();
            if (!root) root = transform().parent();
            if (root) target = root->InverseTransformPoint(target);
        }
        // Must follow the conversion above, because the start position is local when the move is
        // local. With a start of (1,2,3), a target of (5,6,7) and only Y frozen, the object goes
        // to (5,2,7).
        if (m_isFreezeX) target.x = m_startPosition.x;
        if (m_isFreezeY) target.y = m_startPosition.y;
        if (m_isFreezeZ) target.z = m_startPosition.z;
        MoveTo(target);
        m_moveDirection = m_lastInputPosition - p;
    }
    // Recorded on a miss as well, so the next hit is measured from the previous tick's point and
    // not from the last hit.
    m_lastInputPosition = p;
}

void InteractableObject::MoveTo(Engine::Vector3 position) {
    if (m_isLocalMove) {
        transform().SetLocalPosition(position);
    } else {
        transform().SetPosition(position);
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::InteractableObject)
