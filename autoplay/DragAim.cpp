/*
 * Works backwards from where an item should end up to where the finger must be. It projects a
 * guessed surface point to the screen, casts the placement ray from there, and uses the height it
 * hits as the next guess.
 */
#include "autoplay/DragAim.h"

#include "autoplay/ScreenLocator.h"
#include "engine/runtime/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/camera/Camera.h"
#include "minigames/interactables/InteractableObject.h"

namespace Game {

std::optional<Engine::Vector2> DragAim::FingerPointFor(const InteractableObject& item, Engine::Vector3 target,
                                                       const Engine::Camera& camera) {
    // First guess: the surface at the item's own height; then the height the ray really meets.
    Engine::Vector3 surfacePoint = target - item.m_MoveOffset;
    std::optional<Engine::Vector2> finger;
    // Each repeat projects with the height found by the one before. The finger point returned has
    // had its own ray tested, so it does meet the move layers.
    for (int pass = 0; pass < 3; ++pass) {
        const Engine::Vector3 onScreen = camera.WorldToScreenPoint(surfacePoint);
        // A point at or behind the camera has no usable screen position.
        if (onScreen.z <= 0.0f) return std::nullopt;
        finger = Engine::Vector2(onScreen.x, onScreen.y) - item.m_raycastOffset;
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(camera.ScreenPointToRay(*finger + item.m_raycastOffset), Engine::Physics::kInfinity,
                                      item.m_moveLayers, hit)) {
            return std::nullopt;
        }
        surfacePoint = Engine::Vector3(target.x - item.m_MoveOffset.x, hit.point.y, target.z - item.m_MoveOffset.z);
    }
    if (!finger || !ScreenLocator::ScreenRect().Contains(*finger)) return std::nullopt;
    return finger;
}

}  // namespace Game
