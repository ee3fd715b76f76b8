/*
 * Projects a point fixed to the target through the main camera and moves this object onto the
 * resulting pixel; each call works it out afresh.
 */
#include "level_play/WorldAnchoredMarker.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Transform.h"

namespace Game {

void WorldAnchoredMarker::Reflect(Engine::TypeBuilder<WorldAnchoredMarker>& builder) {
    builder.Field("m_target", &WorldAnchoredMarker::m_target)
        .Field("m_offset", &WorldAnchoredMarker::m_offset)
        .Method("Refresh", &WorldAnchoredMarker::Refresh);
}

void WorldAnchoredMarker::Refresh() {
    const Engine::Transform* target = m_target.Get();
    const Engine::Camera* camera = Engine::Camera::main(gameObject().world());
    if (!target || !camera) return;
    // The offset follows the target's rotation and scale: (0, 1, 0) on a target scaled by 2 lies
    // two units along its up axis.
    const Engine::Vector3 onScreen = camera->WorldToScreenPoint(target->TransformPoint(m_offset));
    // At or behind the camera plane the projection gives mirrored or meaningless pixels.
    if (onScreen.z <= 0.0f) return;
    // The world coordinates of an overlay canvas are screen pixels.
    Engine::Transform& own = transform();
    own.SetPosition({onScreen.x, onScreen.y, own.position().z});
}

}  // namespace Game

ENGINE_COMPONENT(Game::WorldAnchoredMarker)
