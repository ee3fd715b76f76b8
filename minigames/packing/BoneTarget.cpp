/*
 * Moves a body handle with the finger and switches its view between held and released. Pressing
 * and releasing change only the held flag and the colour; the movement comes from the drag
 * callback, which projects the input position into the world, limits it and then puts the handle
 * back on its rail.
 */
#include "minigames/packing/BoneTarget.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "level_play/ICameraManager.h"
#include "level_play/IInputManager.h"
#include "level_play/ServiceRef.h"
#include "minigames/packing/BoneTargetView.h"

namespace Game {

void BoneTarget::Reflect(Engine::TypeBuilder<BoneTarget>& builder) {
    builder.Field("m_boneTargetView", &BoneTarget::m_boneTargetView)
        .Field("m_xLimits", &BoneTarget::m_xLimits)
        .Field("m_yLimits", &BoneTarget::m_yLimits);
}

void BoneTarget::Inject(Engine::DiContainer& container) {
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
    m_cameraManager = ServiceRef(container.TryResolve<ICameraManager>());
}

void BoneTarget::OnMouseDown() {
    m_isHeld = true;
    if (BoneTargetView* view = m_boneTargetView.Get()) view->SetTargetActivated(true);
}

void BoneTarget::OnMouseDrag() { ChangeTargetPosition(); }

void BoneTarget::OnMouseUp() {
    m_isHeld = false;
    if (BoneTargetView* view = m_boneTargetView.Get()) view->SetTargetActivated(false);
}

void BoneTarget::ChangeTargetPosition() {
    const IInputManager* input = m_inputManager.Get();
    ICameraManager* cameras = m_cameraManager.Get();
    const Engine::Camera* camera = cameras ? cameras->Camera() : nullptr;
    // Without input or a camera the handle stays where it is.
    if (!input || !camera) return;
    const Engine::Vector2 p = input->InputPosition();
    // The depth is the distance from the camera to the plane z = 0: a camera at z = -10 gives 10,
    // and -10 + 10 = 0.
    const Engine::Vector3 w = camera->ScreenToWorldPoint({p.x, p.y, -camera->transform().position().z});
    // std::clamp needs its low bound not to exceed its high one. The inner max ensures that:
    // limits of min 2 and max -1 become 2 and 2, which pins the coordinate at 2.
    transform().SetPosition({std::clamp(w.x, m_xLimits.min, std::max(m_xLimits.min, m_xLimits.max)),
                             std::clamp(w.y, m_yLimits.min, std::max(m_yLimits.min, m_yLimits.max)), w.z});
    // The local position is read only after the world position is set, because it follows from it;
    // local y and z keep the result of the drag.
    Engine::Vector3 local = transform().localPosition();
    local.x = 0.0f;
    transform().SetLocalPosition(local);
}

}  // namespace Game

ENGINE_COMPONENT(Game::BoneTarget)
