#pragma once

namespace Game {

// Implemented by the flow's loading state: true once that state has been left, which is when the
// boot's loading screen may go.
class ILoadingState {
public:
    virtual ~ILoadingState() = default;
    virtual bool IsComplete() const = 0;
};

}  // namespace Game
