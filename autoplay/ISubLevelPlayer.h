#pragma once

#include <string>

namespace Game {

struct AutoplayContext;

// Plays one kind of sub-level the way a tester would: looks at what is on screen and queues the
// finger's next moves. It never wins the sub-level by any other means than those touches.
class ISubLevelPlayer {
public:
    virtual ~ISubLevelPlayer() = default;

    // Once a frame while the sub-level is on screen and not won yet.
    virtual void Play(AutoplayContext& context) = 0;
    // Once, in the frame the sub-level is seen won.
    virtual void OnWon(AutoplayContext& /*context*/) {}
    // What kept it from playing at its last look ("no active cleaning tool"); empty while it could play.
    virtual std::string Stuck() const { return {}; }
};

}  // namespace Game
