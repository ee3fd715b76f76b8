#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Engine {
class Camera;
}

namespace Game {

class InteractableObject;

// Where a finger has to be for a dragged item to sit over a point: the item goes where its placement
// ray through the finger meets its move layers, plus its move offset, so the finger aims at the surface
// point under the wanted spot, corrected once for the surface's height there.
class DragAim {
public:
    // The screen point that puts `item` over `target` (world, across the surface: X and Z); nullopt
    // when no surface lies under the spot or it is off screen.
    static std::optional<Engine::Vector2> FingerPointFor(const InteractableObject& item, Engine::Vector3 target,
                                                         const Engine::Camera& camera);
};

}  // namespace Game
