#pragma once

#include "engine/core/Bounds.h"

namespace Engine {
class Transform;
}

namespace Zarvo::Meta::Core {

class TransformTools {
public:
    TransformTools() = delete;

    // Removes every child, last first. In the running game each child is deactivated at once and
    // destroyed at the end of the frame; in a world no application runs (tools), destroyed at once.
    static void RemoveAllChildren(Engine::Transform& transform);

    // The uniform scale that fits a box of gObjectBounds' size into borderBounds': the smallest of the
    // per-axis ratios |border / object|. A zero object extent gives an infinite ratio, which loses to
    // any finite one; a 0/0 ratio (not a number) never wins over the x ratio it is compared with.
    static float Calculate3DObjectScale(const Engine::Bounds& gObjectBounds, const Engine::Bounds& borderBounds);
};

}  // namespace Zarvo::Meta::Core
