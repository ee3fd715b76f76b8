#pragma once

#include "engine/core/Math.h"

namespace Zarvo::Meta::Core {

// How an item's model is presented on a shelf or in a panel: its scale and, optionally, a fixed rotation.
class IItemView {
public:
    virtual ~IItemView() = default;

    virtual float MultipleScale() const = 0;
    virtual bool NeedOverrideRotation() const = 0;
    virtual Engine::Vector3 OverrideRotation() const = 0;
};

}  // namespace Zarvo::Meta::Core
