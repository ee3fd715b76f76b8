#pragma once

#include <optional>
#include <vector>

#include "engine/core/Bounds.h"

namespace Engine {
class Transform;
}

namespace Game {

// Anything an ItemsContainer can hold. An item either reports a footprint of several world boxes
// (Boundses) or, when it has none, one box (Bounds); the containment test reads whichever it gives.
class IContainerItem {
public:
    virtual ~IContainerItem() = default;

    // The item's footprint as world boxes, in a stable order; nullopt when the item has only Bounds.
    virtual std::optional<std::vector<Engine::Bounds>> Boundses() const = 0;
    virtual Engine::Bounds Bounds() const = 0;
    virtual Engine::Transform& Transform() = 0;
    virtual bool IsOnContainer() const = 0;
    virtual void SetIsOnContainer(bool value) = 0;
};

}  // namespace Game
