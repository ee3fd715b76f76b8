#pragma once

#include "engine/input/Key.h"

namespace Engine {

// Key polling against the running Application's input for this frame.
class Keyboard {
public:
    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);    // went up this frame
};

}  // namespace Engine
