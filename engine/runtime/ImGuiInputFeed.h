#pragma once

#include <cstddef>
#include <deque>

#include "engine/input/InputEvent.h"

namespace Engine {

// Hands engine input events to the current ImGui context. This ImGui samples mouse buttons and keys
// once per frame, so a press and a release arriving between two frames would cancel out and the
// click would be lost: Apply lets each button and key change at most once per frame and keeps the
// rest for the next one. One pointer drives the ImGui mouse: whichever pressed while nothing else was
// pressed (the mouse, or the first finger down).
class ImGuiInputFeed {
public:
    // Beyond this many unapplied events (frames not drawn for a while) the oldest are dropped.
    static constexpr std::size_t kMaxQueued = 512;

    // Once per ImGui context: the key map for navigation and text editing.
    static void SetUpKeyMap();

    void Queue(const InputEvent& event);
    // Moves queued events into the current context's IO, before NewFrame. `screenHeight` turns the
    // engine's bottom-left origin into ImGui's top-left one.
    void Apply(int screenHeight);
    void Clear();
    std::size_t queued() const { return m_queue.size(); }

private:
    std::deque<InputEvent> m_queue;
    int m_primary = -1;  // the pointer holding the ImGui mouse button, -1 when none
};

}  // namespace Engine
