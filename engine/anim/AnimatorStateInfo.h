#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Where one layer of an Animator stands, as handed to state behaviours and returned by queries.
struct AnimatorStateInfo {
    // Empty before the layer entered its first state.
    std::string name;
    int layer = 0;
    // Time in the state over its length: 0.5 halfway through the first play, 1.5 halfway through the
    // second loop. Not wrapped.
    float normalizedTime = 0.0f;
    // Seconds the state's normalized time runs over at speed 1: its clip's length, or 1 for a state
    // without a clip (or with a zero-length pose), so exit times work on empty states too.
    float length = 1.0f;
    // The state's authored speed (the animator's own speed multiplies it).
    float speed = 1.0f;
    // The value of the state's speed parameter, which multiplies `speed`; 1 for a state without one.
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace Engine
