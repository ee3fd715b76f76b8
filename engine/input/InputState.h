#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace Engine {

// What the input looked like this frame: the events in arrival order (for the UI event system and
// the collider pointer callbacks), the keys held, pressed and released, and each pointer's state.
class InputState {
public:
    struct Pointer {
        int id = 0;
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        bool pressed = false;
    };

    // Step 1 of the frame: forget last frame's edges, then apply this frame's events in order.
    void BeginFrame(std::vector<InputEvent> events);

    const std::vector<InputEvent>& events() const { return m_events; }

    bool GetKey(Key key) const { return m_held[Index(key)]; }
    bool GetKeyDown(Key key) const { return m_down[Index(key)]; }
    bool GetKeyUp(Key key) const { return m_up[Index(key)]; }
    bool anyKeyDown() const;
    const std::string& textThisFrame() const { return m_text; }

    const std::vector<Pointer>& pointers() const { return m_pointers; }
    const Pointer* FindPointer(int id) const;
    bool anyPointerPressed() const;

    // Lifts every pointer still pressed and releases held keys (e.g. when the application pauses),
    // returning the synthetic pointer-up events so receivers can finish their presses.
    std::vector<InputEvent> ReleaseAll();

private:
    static std::size_t Index(Key key) {
        const auto i = static_cast<std::size_t>(key);
        return i < static_cast<std::size_t>(Key::Count) ? i : 0;
    }
    Pointer& PointerFor(int id);

    std::vector<InputEvent> m_events;
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_held{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_down{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_up{};
    std::vector<Pointer> m_pointers;
    std::string m_text;
};

}  // namespace Engine
