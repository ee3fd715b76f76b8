#pragma once

namespace Zarvo::Meta::Core {

// A module that keeps the boot's loading screen up until it is ready (the game flow, until its first
// sub-level is preloaded). The boot asks the loaded modules that implement it, one after another, once
// per frame, and finishes only when each has answered false.
class ILoadingWaiter {
public:
    virtual ~ILoadingWaiter() = default;
    virtual bool NeedWaitLoadingScreen() = 0;
};

}  // namespace Zarvo::Meta::Core
