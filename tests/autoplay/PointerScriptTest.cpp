/*
 * Plays planned gestures of a PointerScript in fixed time steps and compares the events that come
 * out of each frame. Frames writes a frame's events as one short string, so an expected gesture
 * reads as a list with one entry per frame. The table covers single plans from press to lift; the
 * second test keeps one script through several calls to check what a held finger does on another
 * press, on Release and on Cancel.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "autoplay/PointerScript.h"

namespace {

using Engine::Vector2;
using Type = Engine::InputEvent::Type;

// One line per frame: the frame's events as "D(x,y)", "M(x,y)" and "U(x,y)", blank for none.
std::vector<std::string> Frames(Game::PointerScript& script, int frames, float step = 0.1f) {
    std::vector<std::string> lines;
    for (int i = 0; i < frames; ++i) {
        // A fresh list per step ties each event to the frame that produced it; an empty one
        // becomes a blank entry.
        std::vector<Engine::InputEvent> events;
        script.Update(step, events);
        std::string line;
        for (const Engine::InputEvent& e : events) {
            const char* kind = e.type == Type::PointerDown ? "D" : e.type == Type::PointerUp ? "U" : "M";
            // The cast drops any fraction, so the expected positions are whole numbers.
            line += (line.empty() ? "" : " ") + std::string(kind) + "(" + std::to_string(static_cast<int>(e.position.x)) +
                    "," + std::to_string(static_cast<int>(e.position.y)) + ")";
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(PointerScriptTest, GesturesPlayOutInGameTimeWithOnePressOrLiftPerFrame) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*plan)(Game::PointerScript&);
        // The number of entries also sets how many frames are run. A blank at the end checks that
        // nothing follows the lift.
        std::vector<std::string> frames;  // at 0.1 s per frame
    };
    // At 0.1 s per frame a speed of 500 covers 50 units a frame, so a side of 100 takes two moves
    // and one of 50 takes one. A hold of 0.25 s is not over after 0.1 or 0.2 s, so the lift comes
    // in the third frame after the press.
    const std::vector<Case> cases = {
        {"a tap lifts in the frame after the press, however short the hold",
         [](Game::PointerScript& s) { s.Tap({10, 20}, 0.0f); }, {"D(10,20)", "U(10,20)", ""}},
        {"a longer hold spans frames", [](Game::PointerScript& s) { s.Tap({10, 20}, 0.25f); },
         {"D(10,20)", "", "", "U(10,20)", ""}},
        {"a stroke glides at its speed and lifts after the last point",
         [](Game::PointerScript& s) { s.Stroke({{0, 0}, {100, 0}, {100, 50}}, 500.0f); },
         {"D(0,0)", "M(50,0)", "M(100,0)", "M(100,50)", "U(100,50)", ""}},
        {"a stroke with a hold at the end rests there before it lifts",
         [](Game::PointerScript& s) { s.Stroke({{0, 0}, {50, 0}}, 500.0f, 0.25f); },
         {"D(0,0)", "M(50,0)", "", "", "U(50,0)", ""}},
        {"a fast stroke jumps to the end and still lifts separately",
         [](Game::PointerScript& s) { s.Stroke({{0, 0}, {30, 40}}, 10000.0f); }, {"D(0,0)", "M(30,40)", "U(30,40)"}},
        {"a wait delays what follows", [](Game::PointerScript& s) {
             // The wait runs out in the second frame, and that same frame already presses: one
             // blank entry, not two.
             s.Wait(0.2f);
             s.Tap({5, 5}, 0.0f);
         },
         {"", "D(5,5)", "U(5,5)"}},
        {"a glide carries a held finger on, timed from where the press put it", [](Game::PointerScript& s) {
             s.Press({0, 0});
             s.Glide({{100, 0}, {100, 50}}, 500.0f);
             s.Release();
         },
         {"D(0,0)", "M(50,0)", "M(100,0)", "M(100,50)", "U(100,50)", ""}},
        {"two taps in a row never share a frame", [](Game::PointerScript& s) {
             s.Tap({1, 1}, 0.0f);
             s.Tap({2, 2}, 0.0f);
         },
         {"D(1,1)", "U(1,1)", "D(2,2)", "U(2,2)"}},
        {"a finger held down drags where it is moved to; a frame reports where it ends up", [](Game::PointerScript& s) {
             s.Press({0, 0});
             // This move takes no time, so the next one gets the whole frame: 0.1 s of its 0.2 s
             // brings the finger halfway, to (40,30). The corner at (40,0) is passed within the
             // frame and not reported.
             s.MoveTo({40, 0}, 0.0f);
             s.MoveTo({40, 60}, 0.2f);
             s.Release();
         },
         {"D(0,0)", "M(40,30)", "M(40,60)", "U(40,60)", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::PointerScript script;
        c.plan(script);
        EXPECT_EQ(Frames(script, static_cast<int>(c.frames.size())), c.frames);
        EXPECT_TRUE(script.idle());
        EXPECT_FALSE(script.pressed());
    }
}

TEST(PointerScriptTest, APressStaysDownUntilReleasedAndCancelLiftsAFingerLeftDown) {
    Game::PointerScript script;
    script.Press({7, 8});
    EXPECT_EQ(Frames(script, 3), (std::vector<std::string>{"D(7,8)", "", ""}));
    EXPECT_TRUE(script.idle());
    EXPECT_TRUE(script.pressed()) << "idle, but still held";
    // The finger is still down at (7,8), so it is lifted there first and pressed at the new place
    // one frame later.
    script.Press({9, 9});
    EXPECT_EQ(Frames(script, 2), (std::vector<std::string>{"U(7,8)", "D(9,9)"})) << "pressed again: lift, then press";
    script.Release();
    EXPECT_EQ(Frames(script, 1), (std::vector<std::string>{"U(9,9)"}));

    // At a speed of 100 the stroke moves 10 units a frame and would need 100 frames to arrive.
    script.Stroke({{0, 0}, {1000, 0}}, 100.0f);
    EXPECT_EQ(Frames(script, 2), (std::vector<std::string>{"D(0,0)", "M(10,0)"}));
    // The lift happens where the finger has got to, (10,0), and not at the planned end of the
    // stroke.
    script.Cancel();
    EXPECT_EQ(Frames(script, 2), (std::vector<std::string>{"U(10,0)", ""})) << "the rest of the stroke is dropped";
    EXPECT_FALSE(script.pressed());

    // A speed of zero or below is refused when the gesture is planned, before any Update.
    EXPECT_THROW(script.Stroke({{0, 0}, {1, 1}}, 0.0f), std::invalid_argument);
    EXPECT_THROW(script.Glide({{1, 1}}, -5.0f), std::invalid_argument);
}

}  // namespace
