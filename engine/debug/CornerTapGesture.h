#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace Engine {

// Recognises two fingers tapping together in one corner of the screen, the touch-screen way to open
// and close the debug overlay. Both fingers must land in the same corner square, stay inside it, and
// the whole tap (first touch to last lift) must be short; a third finger spoils it. It only watches:
// the touches still reach the game.
class CornerTapGesture {
public:
    struct Options {
        float cornerFraction = 0.15f;  // side of a corner square, as a fraction of the shorter screen side
        float maxSeconds = 0.5f;       // first touch to last lift
    };

    CornerTapGesture();
    explicit CornerTapGesture(Options options);

    // True on the event that completes a tap. `now` is in seconds; the screen size is in pixels.
    bool Feed(const InputEvent& event, float now, int screenWidth, int screenHeight);

private:
    // 0..3 for bottom-left, bottom-right, top-left, top-right; -1 outside every corner.
    int CornerOf(Vector2 position, int screenWidth, int screenHeight) const;
    void Reset();

    struct Finger {
        int id;
        bool down;
    };

    Options m_options;
    std::vector<Finger> m_fingers;
    int m_corner = -1;
    float m_start = 0.0f;
    bool m_spoiled = false;
};

}  // namespace Engine
