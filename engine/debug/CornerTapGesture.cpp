/*
 * Turns a stream of pointer events into a single yes on the last lift of a valid tap. Feed tracks
 * the fingers and the corner of the tap, and marks the gesture spoiled once a rule is broken. A
 * spoiled gesture lasts until all tracked fingers are up, so the fingers still down cannot begin a
 * new tap halfway.
 */
#include "engine/debug/CornerTapGesture.h"

#include <algorithm>

namespace Engine {

CornerTapGesture::CornerTapGesture() : CornerTapGesture(Options{}) {}

CornerTapGesture::CornerTapGesture(Options options) : m_options(options) {}

int CornerTapGesture::CornerOf(Vector2 position, int screenWidth, int screenHeight) const {
    // With the default fraction of 0.15 on a 1920 x 1080 screen the side is 162 pixels, so x up to
    // 162 counts as left and x from 1758 as right.
    const float side = m_options.cornerFraction * static_cast<float>(std::min(screenWidth, screenHeight));
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const bool left = position.x <= side;
    const bool right = position.x >= w - side;
    const bool bottom = position.y <= side;
    const bool top = position.y >= h - side;
    if (bottom && left) return 0;
    if (bottom && right) return 1;
    if (top && left) return 2;
    if (top && right) return 3;
    return -1;
}

void CornerTapGesture::Reset() {
    m_fingers.clear();
    m_corner = -1;
    m_spoiled = false;
}

bool CornerTapGesture::Feed(const InputEvent& event, float now, int screenWidth, int screenHeight) {
    if (!event.IsPointer()) return false;
    auto finger = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == event.pointerId; });
    switch (event.type) {
        case InputEvent::Type::PointerDown: {
            const bool anyDown = std::any_of(m_fingers.begin(), m_fingers.end(), [](const Finger& f) { return f.down; });
            if (!anyDown) {
                Reset();
                m_start = now;
            }
            const int corner = CornerOf(event.position, screenWidth, screenHeight);
            // A lifted finger stays in the list until the gesture ends, so a third touch spoils
            // the tap even when one of the first two is already up.
            if (corner < 0 || (m_corner >= 0 && corner != m_corner) || m_fingers.size() >= 2) m_spoiled = true;
            m_corner = corner;
            if (finger != m_fingers.end()) finger->down = true;
            else m_fingers.push_back({event.pointerId, true});
            return false;
        }
        case InputEvent::Type::PointerMove:
            if (finger != m_fingers.end() && finger->down &&
                CornerOf(event.position, screenWidth, screenHeight) != m_corner) {
                // Leaving the corner once is enough; coming back does not clear the flag.
                m_spoiled = true;
            }
            return false;
        case InputEvent::Type::PointerUp: {
            if (finger == m_fingers.end() || !finger->down) return false;
            finger->down = false;
            const bool anyDown = std::any_of(m_fingers.begin(), m_fingers.end(), [](const Finger& f) { return f.down; });
            if (anyDown) return false;
            // Worked out before Reset wipes the state it reads. One finger alone leaves a list of
            // size 1 and fails.
            const bool tapped = !m_spoiled && m_fingers.size() == 2 && now - m_start <= m_options.maxSeconds;
            Reset();
            return tapped;
        }
        default: return false;
    }
}

}  // namespace Engine
