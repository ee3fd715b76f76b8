#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace Engine {

// Decides which input events an on-screen debug overlay keeps from the game. It works from what the
// overlay's last frame looked like (window rectangles in screen pixels, bottom-left origin; whether a
// popup is open; whether a text field has the keyboard), since that is what the user saw when they
// pressed:
// - a press lands on the overlay when it falls inside one of its windows, or anywhere while a popup
//   is open; that pointer's moves and release then stay with the overlay too, and a press that went
//   to the game keeps its moves and release with the game, wherever they happen;
// - keys and text go to the overlay while it has the keyboard, a release following its press.
class OverlayInputRouter {
public:
    struct Frame {
        std::vector<Rect> windows;
        bool popupOpen = false;
        bool wantsKeyboard = false;
    };

    // What the overlay showed last; an empty Frame when it is hidden.
    void SetFrame(Frame frame) { m_frame = std::move(frame); }
    const Frame& frame() const { return m_frame; }

    // True when the overlay keeps the event.
    bool Capture(const InputEvent& event);

    bool IsOverWindow(Vector2 position) const;

private:
    struct Owned {
        int id;
        bool overlay;
    };

    Frame m_frame;
    std::vector<Owned> m_pointers;   // pointers pressed now, and who got the press
    std::vector<Key> m_overlayKeys;  // keys held whose press the overlay kept
};

}  // namespace Engine
