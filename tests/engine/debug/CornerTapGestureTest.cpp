/*
 * Feeds scripted pointer events to the corner tap recogniser and checks on which event, if at all,
 * it reports a tap. Each table case is a list of timed events played through a fresh gesture, and
 * the index of the event that completed the tap is compared with the expected one. The accepted
 * pattern is two pointers down together in the same corner and both released soon after, while the
 * rejected cases each break one part of that pattern.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/debug/CornerTapGesture.h"

using Engine::CornerTapGesture;
using Engine::InputEvent;
using Engine::Vector2;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 2000;  // corner squares are 150 pixels (15 % of the shorter side)

// One step of a script: the event and the time passed to Feed along with it.
struct Timed {
    float time;
    InputEvent event;
};

// Whether the sequence completes a tap, and on which event.
int TapAt(const std::vector<Timed>& events) {
    // A new gesture for each sequence keeps a half-finished try in one case from affecting the
    // next.
    CornerTapGesture gesture;
    // Stays -1 when Feed returns false for the whole sequence.
    int at = -1;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (gesture.Feed(events[i].event, events[i].time, kWidth, kHeight)) {
            EXPECT_EQ(at, -1) << "a second tap from one sequence";
            at = static_cast<int>(i);
        }
    }
    return at;
}

}  // namespace

TEST(CornerTapGestureTest, TwoFingersTappingTogetherInOneCorner) {
    // With 150-pixel corners the first pair lies within 150 of both zero edges, and the second
    // lies beyond x = 850 and y = 1850. The middle point (500, 1000) is in no corner.
    const Vector2 bottomLeft(40, 60), bottomLeft2(100, 20), topRight(960, 1950), topRight2(900, 1900);
    const Vector2 middle(500, 1000);
    struct Case {
        const char* name;
        std::vector<Timed> events;
        // Zero-based index of the completing event, or -1 for no tap.
        int tapAt;
    };
    // A tap is reported on the last release, not the first: two presses and two releases give
    // index 3, whichever finger lifts first. In the last case a spoiled press and release take
    // indices 0 and 1, so the good tap ends at 5.
    const std::vector<Case> cases = {
        {"bottom-left",
         {{0.0f, InputEvent::PointerDown(bottomLeft, 1)},
          {0.05f, InputEvent::PointerDown(bottomLeft2, 2)},
          {0.1f, InputEvent::PointerUp(bottomLeft, 1)},
          {0.15f, InputEvent::PointerUp(bottomLeft2, 2)}},
         3},
        {"top-right, lifted in press order reversed",
         {{0.0f, InputEvent::PointerDown(topRight, 3)},
          {0.0f, InputEvent::PointerDown(topRight2, 4)},
          {0.2f, InputEvent::PointerUp(topRight2, 4)},
          {0.3f, InputEvent::PointerUp(topRight, 3)}},
         3},
        {"one finger",
         {{0.0f, InputEvent::PointerDown(bottomLeft, 1)}, {0.1f, InputEvent::PointerUp(bottomLeft, 1)}},
         -1},
        {"one after the other, not together",
         {{0.0f, InputEvent::PointerDown(bottomLeft, 1)},
          {0.05f, InputEvent::PointerUp(bottomLeft, 1)},
          {0.1f, InputEvent::PointerDown(bottomLeft2, 2)},
          {0.15f, InputEvent::PointerUp(bottomLeft2, 2)}},
         -1},
        {"two different corners",
         {{0.0f, InputEvent::PointerDown(bottomLeft, 1)},
          {0.0f, InputEvent::PointerDown(topRight, 2)},
          {0.1f, InputEvent::PointerUp(bottomLeft, 1)},
          {0.1f, InputEvent::PointerUp(topRight, 2)}},
         -1},
        {"too slow: a hold, not a tap",
         {{0.0f, InputEvent::PointerDown(bottomLeft, 1)},
          {0.0f, InputEvent::PointerDown(bottomLeft2, 2)},
          {0.9f, InputEvent::PointerUp(bottomLeft, 1)},
          {0.9f, InputEvent::PointerUp(bottomLeft2, 2)}},
         -1},
        {"a finger slides out of the corner",
         {{0.0f, InputEvent::PointerDown(bottomLeft, 1)},
          {0.0f, InputEvent::PointerDown(bottomLeft2, 2)},
          {0.05f, InputEvent::PointerMove(middle, 2)},
          {0.1f, InputEvent::PointerUp(bottomLeft, 1)},
          {0.1f, InputEvent::PointerUp(middle, 2)}},
         -1},
        {"three fingers",
         {{0.0f, InputEvent::PointerDown(bottomLeft, 1)},
          {0.0f, InputEvent::PointerDown(bottomLeft2, 2)},
          {0.0f, InputEvent::PointerDown(Vector2(10, 10), 3)},
          {0.1f, InputEvent::PointerUp(bottomLeft, 1)},
          {0.1f, InputEvent::PointerUp(bottomLeft2, 2)},
          {0.1f, InputEvent::PointerUp(Vector2(10, 10), 3)}},
         -1},
        {"in the middle of the screen",
         {{0.0f, InputEvent::PointerDown(middle, 1)},
          {0.0f, InputEvent::PointerDown(middle, 2)},
          {0.1f, InputEvent::PointerUp(middle, 1)},
          {0.1f, InputEvent::PointerUp(middle, 2)}},
         -1},
        {"a spoiled try does not spoil the next one",
         {{0.0f, InputEvent::PointerDown(middle, 1)},
          {0.1f, InputEvent::PointerUp(middle, 1)},
          {1.0f, InputEvent::PointerDown(bottomLeft, 1)},
          {1.0f, InputEvent::PointerDown(bottomLeft2, 2)},
          {1.1f, InputEvent::PointerUp(bottomLeft, 1)},
          {1.1f, InputEvent::PointerUp(bottomLeft2, 2)}},
         5},
    };
    for (const Case& c : cases) EXPECT_EQ(TapAt(c.events), c.tapAt) << c.name;
}
