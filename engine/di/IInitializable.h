#pragma once

namespace Engine {

// Bound objects that need a start-up step once every binding of their context exists. The context's
// container calls Initialize once per object when it is finalised (DiContainer::InitializeAll), lower
// initializationOrder() first, equal orders in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
    virtual int initializationOrder() const { return 0; }
};

}  // namespace Engine
