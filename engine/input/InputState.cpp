/*
 * Folds a frame's event list into state that can be polled: held keys, one-frame key edges, typed
 * text and pointer positions. BeginFrame clears the edges and text but carries held keys and
 * pointers over, since those last until an up event or ReleaseAll ends them. Key slot 0 collects
 * keys outside the valid range and is kept false.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace Engine {

void InputState::BeginFrame(std::vector<InputEvent> events) {
    m_down.fill(false);
    m_up.fill(false);
    m_text.clear();
    m_events = std::move(events);
    for (const InputEvent& e : m_events) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                // Key repeat from the platform must not read as a fresh press.
                if (!m_held[Index(e.key)]) m_down[Index(e.key)] = true;
                m_held[Index(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp:
                // An up counts only for a key that was held. A key pressed and released within one
                // frame ends with both edges set and held false.
                if (m_held[Index(e.key)]) m_up[Index(e.key)] = true;
                m_held[Index(e.key)] = false;
                break;
            case InputEvent::Type::Text: m_text += e.text; break;
            case InputEvent::Type::PointerDown: {
                Pointer& p = PointerFor(e.pointerId);
                p.pressed = true;
                p.position = e.position;
                p.pressPosition = e.position;
                break;
            }
            case InputEvent::Type::PointerMove: PointerFor(e.pointerId).position = e.position; break;
            case InputEvent::Type::PointerUp: {
                Pointer& p = PointerFor(e.pointerId);
                p.pressed = false;
                p.position = e.position;
                break;
            }
        }
    }
    // Index sends out-of-range keys to slot 0, so it is wiped after the loop; otherwise GetKey for
    // such a key could report a press.
    m_held[0] = m_down[0] = m_up[0] = false;
}

bool InputState::anyKeyDown() const {
    return std::any_of(m_down.begin() + 1, m_down.end(), [](bool b) { return b; });
}

const InputState::Pointer* InputState::FindPointer(int id) const {
    for (const Pointer& p : m_pointers) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

bool InputState::anyPointerPressed() const {
    return std::any_of(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return p.pressed; });
}

// The up events are returned, not added to m_events, so the caller has to deliver them. Key-up
// edges set here stay readable until the next BeginFrame clears them.
std::vector<InputEvent> InputState::ReleaseAll() {
    std::vector<InputEvent> lifted;
    for (Pointer& p : m_pointers) {
        if (!p.pressed) continue;
        p.pressed = false;
        lifted.push_back(InputEvent::PointerUp(p.position, p.id));
    }
    for (std::size_t i = 1; i < m_held.size(); ++i) {
        if (m_held[i]) m_up[i] = true;
        m_held[i] = false;
    }
    return lifted;
}

// A first move or up for an unknown id also creates a record, unpressed. Adding one may move the
// others, so pointers obtained from FindPointer should not be kept across BeginFrame.
InputState::Pointer& InputState::PointerFor(int id) {
    for (Pointer& p : m_pointers) {
        if (p.id == id) return p;
    }
    m_pointers.push_back(Pointer{id, Vector2(0.0f), Vector2(0.0f), false});
    return m_pointers.back();
}

}  // namespace Engine
