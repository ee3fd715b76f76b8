/*
 * Checks how input is divided between a debug overlay and the game beneath it. SetFrame tells the
 * router which windows are shown and whether a popup or a text field is active, and Capture then
 * answers whether the overlay keeps an event. The answer given to a press is remembered per
 * pointer or key and holds until the release, so the tests feed complete sequences in order and
 * change the frame halfway through some of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug/OverlayInputRouter.h"

using Engine::InputEvent;
using Engine::Key;
using Engine::OverlayInputRouter;
using Engine::Rect;
using Engine::Vector2;

namespace {

// One window from (100, 100) to (300, 200).
OverlayInputRouter::Frame OneWindow(bool popup = false, bool keyboard = false) {
    OverlayInputRouter::Frame frame;
    // Rect takes a position and a size, so a width of 200 and a height of 100 end at (300, 200).
    frame.windows.push_back(Rect(100, 100, 200, 100));
    frame.popupOpen = popup;
    frame.wantsKeyboard = keyboard;
    return frame;
}

const Vector2 kInside(150, 150);
const Vector2 kOutside(50, 50);

}  // namespace

TEST(OverlayInputRouterTest, APressBelongsToWhereItStartedUntilItsRelease) {
    struct Step {
        InputEvent event;
        // True if the overlay keeps the event, false if it goes on to the game.
        bool captured;
    };
    struct Case {
        const char* name;
        OverlayInputRouter::Frame frame;
        std::vector<Step> steps;
    };
    // Moves follow the press they belong to, not the position: a drag from the window stays
    // captured at (50, 50), while a hover at (150, 150) without a press is passed on.
    const std::vector<Case> cases = {
        {"press on the window, dragged off it",
         OneWindow(),
         {{InputEvent::PointerDown(kInside), true},
          {InputEvent::PointerMove(kOutside), true},
          {InputEvent::PointerUp(kOutside), true}}},
        {"press beside the window, dragged onto it",
         OneWindow(),
         {{InputEvent::PointerDown(kOutside), false},
          {InputEvent::PointerMove(kInside), false},
          {InputEvent::PointerUp(kInside), false}}},
        {"hover moves reach the game",
         OneWindow(),
         {{InputEvent::PointerMove(kInside), false}, {InputEvent::PointerMove(kOutside), false}}},
        {"an open popup takes every press",
         OneWindow(true),
         {{InputEvent::PointerDown(kOutside), true}, {InputEvent::PointerUp(kOutside), true}}},
        {"fingers are told apart",
         OneWindow(),
         {{InputEvent::PointerDown(kInside, 1), true},
          {InputEvent::PointerDown(kOutside, 2), false},
          {InputEvent::PointerMove(kOutside, 1), true},
          {InputEvent::PointerUp(kInside, 2), false},
          {InputEvent::PointerUp(kOutside, 1), true}}},
        {"a hidden overlay keeps nothing", {}, {{InputEvent::PointerDown(kInside), false}}},
        {"keys and text stay with a focused text field",
         OneWindow(false, true),
         {{InputEvent::KeyDown(Key::A), true}, {InputEvent::Text("a"), true}, {InputEvent::KeyUp(Key::A), true}}},
        {"keys go to the game otherwise",
         OneWindow(),
         {{InputEvent::KeyDown(Key::A), false}, {InputEvent::Text("a"), false}, {InputEvent::KeyUp(Key::A), false}}},
    };
    for (const Case& c : cases) {
        // Presses are remembered between calls, so each case needs its own router.
        OverlayInputRouter router;
        router.SetFrame(c.frame);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(router.Capture(c.steps[i].event), c.steps[i].captured) << c.name << ", step " << i;
        }
    }
}

TEST(OverlayInputRouterTest, ReleasesFollowTheirPressWhenTheOverlayChangesInBetween) {
    OverlayInputRouter router;
    router.SetFrame(OneWindow());
    EXPECT_TRUE(router.Capture(InputEvent::PointerDown(kInside)));
    router.SetFrame({});  // hidden mid-press: the release still must not reach the game alone
    EXPECT_TRUE(router.Capture(InputEvent::PointerUp(kInside)));

    EXPECT_FALSE(router.Capture(InputEvent::KeyDown(Key::B)));  // the game has B
    // A text field gains the focus while B is still held down.
    router.SetFrame(OneWindow(false, true));
    EXPECT_FALSE(router.Capture(InputEvent::KeyUp(Key::B)));    // so it gets the release
    EXPECT_TRUE(router.Capture(InputEvent::KeyDown(Key::C)));
    // The focus goes away while C is held; the overlay saw the press, so it keeps the release too.
    router.SetFrame(OneWindow());
    EXPECT_TRUE(router.Capture(InputEvent::KeyUp(Key::C)));
}
