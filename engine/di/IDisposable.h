#pragma once

namespace Engine {

// Bound objects that release something when their context is torn down (DiContainer::DisposeAll):
// called once per object, in reverse initialisation order.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Engine
