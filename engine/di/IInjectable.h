#pragma once

namespace Engine {

class DiContainer;

// A scene component that receives its collaborators from a container. DiContainer::InjectGameObject
// calls Inject on every component of a tree that implements this, before the tree is woken, so the
// component can resolve its fields and run its post-injection step there.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(DiContainer& container) = 0;
};

}  // namespace Engine
