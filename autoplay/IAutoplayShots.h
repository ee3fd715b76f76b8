#pragma once

#include <string>

namespace Game {

// Takes pictures of the screen for an autoplay run, where frames are rendered at all.
class IAutoplayShots {
public:
    virtual ~IAutoplayShots() = default;

    // Pictures the next rendered frame under `name` (a file name without folder or extension, made of
    // letters, digits, '-' and '_'). Asked during a frame, it shows the frame after, so the finger's
    // next touch, queued in the same frame, is not in it yet.
    virtual void Request(const std::string& name) = 0;
};

}  // namespace Game
