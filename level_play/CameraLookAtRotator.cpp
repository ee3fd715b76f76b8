/*
 * Turns the target's tilt into a blend factor, mixes the two authored views by it and passes the
 * result to the camera manager. Start subscribes OnUpdate to the update manager's event and
 * OnDestroy takes it off again, so Inject has to run before Start for the ticks to begin.
 */
#include "level_play/CameraLookAtRotator.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "level_play/CameraData.h"
#include "level_play/ICameraManager.h"
#include "level_play/IUpdateManager.h"
#include "level_play/ServiceRef.h"

namespace Game {

namespace {
constexpr float kLeastSteepY = -0.8f;
constexpr float kStraightDownY = -1.0f;
}  // namespace

void CameraLookAtRotator::Reflect(Engine::TypeBuilder<CameraLookAtRotator>& builder) {
    builder.Field("m_minCameraData", &CameraLookAtRotator::m_minCameraData)
        .Field("m_lookAtTarget", &CameraLookAtRotator::m_lookAtTarget)
        .Field("m_maxCameraTarget", &CameraLookAtRotator::m_maxCameraTarget)
        .Field("m_rotationSpeed", &CameraLookAtRotator::m_rotationSpeed);
}

void CameraLookAtRotator::Inject(Engine::DiContainer& container) {
    m_cameraManager = ServiceRef(container.Resolve<ICameraManager>());
    m_updateManager = ServiceRef(container.Resolve<IUpdateManager>());
}

float CameraLookAtRotator::BlendFactor(float forwardY) {
    // Both differences are negative on the way down, so the quotient grows with steepness: y -0.9
    // gives -0.1 / -0.2 = 0.5. A level target, y 0, gives -4 and is clamped to 0.
    return std::clamp((forwardY - kLeastSteepY) / (kStraightDownY - kLeastSteepY), 0.0f, 1.0f);
}

void CameraLookAtRotator::Start() {
    if (IUpdateManager* updates = m_updateManager.Get()) updates->EventOnUpdate().Add(this, &CameraLookAtRotator::OnUpdate);
}

void CameraLookAtRotator::OnDestroy() {
    // The manager is looked up again and may be gone by now, in which case there is nothing to
    // unsubscribe from.
    if (IUpdateManager* updates = m_updateManager.Get()) {
        updates->EventOnUpdate().Remove(this, &CameraLookAtRotator::OnUpdate);
    }
}

void CameraLookAtRotator::OnUpdate(float /*deltaTime*/) {
    ICameraManager* camera = m_cameraManager.Get();
    Engine::Transform* target = m_lookAtTarget.Get();
    Engine::Transform* maxView = m_maxCameraTarget.Get();
    // If a reference is missing, the frame is skipped and the camera stays where it is.
    if (!camera || !target || !maxView || !m_minCameraData) return;

    const float t = BlendFactor(target->forward().y);
    const Engine::Vector3 minEuler = m_minCameraData->TargetEulerAngle();
    const Engine::Vector3 minPosition = m_minCameraData->TargetPosition();
    // Each angle is blended on its own: from 40 to 80 degrees, t 0.25 gives 50.
    const Engine::Vector3 rotation = minEuler + (maxView->eulerAngles() - minEuler) * t;
    const Engine::Vector3 position = minPosition + (maxView->position() - minPosition) * t;
    // Set covers only part of the remaining way per call, so the camera trails the blended pose.
    camera->Set(rotation, position, m_rotationSpeed);
}

}  // namespace Game

ENGINE_COMPONENT(Game::CameraLookAtRotator)
