/*
 * Shares out input events between overlay and game by remembering who got the press. Capture
 * decides on PointerDown and KeyDown from the stored frame; moves and releases then follow the
 * recorded press, even if the frame has changed since. Text has no release, so it depends on the
 * frame alone.
 */
#include "engine/debug/OverlayInputRouter.h"

#include <algorithm>

namespace Engine {

bool OverlayInputRouter::IsOverWindow(Vector2 position) const {
    return std::any_of(m_frame.windows.begin(), m_frame.windows.end(),
                       [&](const Rect& r) { return r.Contains(position); });
}

bool OverlayInputRouter::Capture(const InputEvent& event) {
    auto owned = std::find_if(m_pointers.begin(), m_pointers.end(), [&](const Owned& o) { return o.id == event.pointerId; });
    switch (event.type) {
        case InputEvent::Type::PointerDown: {
            const bool overlay = m_frame.popupOpen || IsOverWindow(event.position);
            // A second press with the same id replaces the old answer, so an id has at most one
            // entry.
            if (owned != m_pointers.end()) owned->overlay = overlay;
            else m_pointers.push_back({event.pointerId, overlay});
            return overlay;
        }
        case InputEvent::Type::PointerMove:
            // Hover moves with nothing pressed reach both: the game's enter/exit callbacks follow the pointer.
            return owned != m_pointers.end() && owned->overlay;
        case InputEvent::Type::PointerUp: {
            if (owned == m_pointers.end()) return false;
            const bool overlay = owned->overlay;
            m_pointers.erase(owned);
            return overlay;
        }
        case InputEvent::Type::KeyDown:
            if (!m_frame.wantsKeyboard) return false;
            // Repeated KeyDown events add one entry only, so a single KeyUp clears the key.
            if (std::find(m_overlayKeys.begin(), m_overlayKeys.end(), event.key) == m_overlayKeys.end()) {
                m_overlayKeys.push_back(event.key);
            }
            return true;
        case InputEvent::Type::KeyUp: {
            auto held = std::find(m_overlayKeys.begin(), m_overlayKeys.end(), event.key);
            // A key pressed before the overlay took the keyboard is released to the game.
            if (held == m_overlayKeys.end()) return false;
            m_overlayKeys.erase(held);
            return true;
        }
        case InputEvent::Type::Text: return m_frame.wantsKeyboard;
    }
    return false;
}

}  // namespace Engine
