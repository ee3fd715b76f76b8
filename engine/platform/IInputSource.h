#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine {

// Input that does not come from the machine (scripted touches of a bot or a replay), merged into each
// frame's events right after the platform's, so every receiver sees it exactly as a real touch.
class IInputSource {
public:
    virtual ~IInputSource() = default;

    // Appends the events for `frame` (the frame about to run, counting from 1) in order.
    virtual void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) = 0;
    // While true the platform's own pointer events are dropped (keys still pass): a real mouse resting
    // on the window would otherwise steer the scripted finger between its moves.
    virtual bool ownsPointer() const { return false; }
};

}  // namespace Engine
