/*
 * Drives a headless application a set number of frames at a time and checks what game code can
 * read afterwards: the clock, keyboard edges, input events, hook order and the logging of errors.
 * A test queues events on headless, calls Frames(n) so the loop takes them in, then reads the
 * outcome through Time, Keyboard or app->input(). Edges and event lists describe the latest frame
 * alone, so a check has to come straight after the Frames call it belongs to. The last test uses
 * no fixture, because a second Application cannot be created beside a live one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Keyboard.h"
#include "support/EngineFixture.h"

using Engine::InputEvent;
using Engine::Key;
using Engine::Keyboard;
using Engine::Vector2;

class FrameLoopTest : public Tests::EngineFixture {
protected:
    // Takes entries of the form label.Callback, such as A.FixedUpdate, from a Recorder component
    // while frames run.
    std::vector<std::string> journal;
};

TEST_F(FrameLoopTest, TimeAdvancesByTheFixedStepAndFollowsTheTimeScale) {
    EXPECT_EQ(Engine::Time::frameCount(), 0u);
    Frames(3);
    EXPECT_EQ(Engine::Time::frameCount(), 3u);
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Engine::Time::time(), 3.0 / 60.0, 1e-6);
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup(), 3.0 / 60.0, 1e-6);

    // Zero is a legal scale and freezes scaled time. Three frames at scale 1 and two at scale 0
    // leave time() at 3/60 while unscaledTime() reaches 5/60. A negative scale throws.
    Engine::Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Engine::Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Engine::Time::time(), 3.0 / 60.0, 1e-6);
    EXPECT_NEAR(Engine::Time::unscaledTime(), 5.0 / 60.0, 1e-6);
    EXPECT_THROW(Engine::Time::SetTimeScale(-1.0f), std::invalid_argument);
}

TEST_F(FrameLoopTest, KeyboardPollingSeesEdgesForOneFrameOnly) {
    headless->Enqueue(InputEvent::KeyDown(Key::Tab));
    Frames(1);
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::Tab));
    EXPECT_TRUE(Keyboard::GetKey(Key::Tab));
    EXPECT_FALSE(Keyboard::GetKeyUp(Key::Tab));

    headless->Enqueue(InputEvent::KeyDown(Key::Tab));  // key repeat: still held, no new press
    Frames(1);
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::Tab));
    EXPECT_TRUE(Keyboard::GetKey(Key::Tab));

    headless->Enqueue(InputEvent::KeyUp(Key::Tab));
    Frames(1);
    EXPECT_TRUE(Keyboard::GetKeyUp(Key::Tab));
    EXPECT_FALSE(Keyboard::GetKey(Key::Tab));
    // A frame without events is enough to clear the release edge.
    Frames(1);
    EXPECT_FALSE(Keyboard::GetKeyUp(Key::Tab));

    // A tap inside one frame reads as both down and up.
    headless->Enqueue(InputEvent::KeyDown(Key::Space));
    headless->Enqueue(InputEvent::KeyUp(Key::Space));
    Frames(1);
    // Both edges are kept for the frame, while GetKey gives the state after the last event, which
    // is up.
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::Space));
    EXPECT_TRUE(Keyboard::GetKeyUp(Key::Space));
    EXPECT_FALSE(Keyboard::GetKey(Key::Space));
}

TEST_F(FrameLoopTest, ScriptedPointerEventsArriveOnTheirFrameInOrder) {
    // Scheduled frame numbers count from 1: the events for frame 2 are absent after the first
    // Frames(1) and present after the second.
    headless->EnqueueAt(2, InputEvent::PointerDown({100, 200}));
    headless->EnqueueAt(2, InputEvent::PointerMove({110, 210}));
    headless->EnqueueAt(4, InputEvent::PointerUp({120, 220}));
    headless->EnqueueAt(4, InputEvent::Text("hé"));

    Frames(1);
    EXPECT_TRUE(app->input().events().empty());
    Frames(1);
    ASSERT_EQ(app->input().events().size(), 2u);
    EXPECT_EQ(app->input().events()[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(app->input().events()[1].type, InputEvent::Type::PointerMove);
    // PointerDown was given no id, so the pointer is found under 0. Its position follows the move
    // to (110, 210), while pressPosition keeps the point where the press began.
    const auto* pointer = app->input().FindPointer(0);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->pressed);
    EXPECT_EQ(pointer->position, Vector2(110, 210));
    EXPECT_EQ(pointer->pressPosition, Vector2(100, 200));

    // Frame 3 has no events, yet the pointer still counts as pressed: the event list lasts one
    // frame, the pressed state lasts until the up event.
    Frames(1);
    EXPECT_TRUE(app->input().events().empty());
    EXPECT_TRUE(app->input().anyPointerPressed());
    Frames(1);
    EXPECT_FALSE(app->input().anyPointerPressed());
    EXPECT_EQ(app->input().textThisFrame(), "hé");
    EXPECT_EQ(headless->pendingEvents(), 0u);
}

TEST_F(FrameLoopTest, PausingLiftsPressedPointersOnTheNextFrame) {
    headless->Enqueue(InputEvent::PointerDown({5, 5}, 3));
    Frames(1);
    ASSERT_TRUE(app->input().anyPointerPressed());
    // Pausing changes the pressed state at once, but the matching PointerUp is only listed once a
    // frame has run, and it carries the id of the pointer that was down.
    app->SetPaused(true);
    EXPECT_FALSE(app->input().anyPointerPressed());
    Frames(1);
    ASSERT_EQ(app->input().events().size(), 1u);
    EXPECT_EQ(app->input().events()[0].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(app->input().events()[0].pointerId, 3);
}

TEST_F(FrameLoopTest, GameTimeStandsStillWhilePausedAndRealTimeGoesOn) {
    Create("A").AddComponent<Tests::Recorder>(journal, "A");
    Frames(3);
    app->SetPaused(true);
    journal.clear();
    Frames(60);  // a whole second in the background
    EXPECT_EQ(Engine::Time::unscaledDeltaTime(), 0.0f);
    EXPECT_NEAR(Engine::Time::time(), 3.0 / 60.0, 1e-6);
    EXPECT_NEAR(Engine::Time::unscaledTime(), 3.0 / 60.0, 1e-6);
    // Real time counts all 63 frames, while both game clocks stay at 3/60. After resuming, one
    // frame moves time() to 4/60, so the paused second is not caught up.
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup(), 63.0 / 60.0, 1e-6);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.FixedUpdate"), 0);
    app->SetPaused(false);
    Frames(1);
    EXPECT_NEAR(Engine::Time::time(), 4.0 / 60.0, 1e-6);
}

TEST_F(FrameLoopTest, HooksRunInFrameOrder) {
    std::vector<std::string> order;
    auto sub1 = app->hooks().inputDispatch.Subscribe([&] { order.push_back("input"); });
    auto sub2 = app->hooks().animate.Subscribe([&] { order.push_back("animate"); });
    auto sub3 = app->hooks().render.Subscribe([&] { order.push_back("render"); });
    auto sub4 = app->hooks().frameFinished.Subscribe([&] { order.push_back("finished"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "animate", "finished"}));  // headless: no render
    order.clear();
    // On the headless platform the render hook runs only when a render was asked for; its place is
    // between animate and frameFinished.
    app->RequestRender();
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "animate", "render", "finished"}));
}

TEST_F(FrameLoopTest, AFailingStepIsLoggedAndTheFrameGoesOn) {
    Engine::LogCapture log;
    bool finished = false;
    // The exception ends its own step only: frameFinished comes later in the same frame and must
    // still run, and the exception's text has to reach the log.
    auto bad = app->hooks().animate.Subscribe([] { throw std::runtime_error("animator broke"); });
    auto done = app->hooks().frameFinished.Subscribe([&] { finished = true; });
    Frames(1);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "animator broke"));
}

TEST(ApplicationTest, OnlyOneRunsAtATimeAndServicesNeedOne) {
    EXPECT_THROW(Engine::Time::deltaTime(), std::logic_error);
    {
        Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
        EXPECT_THROW(Engine::Application(std::make_unique<Engine::HeadlessPlatform>()), std::logic_error);
        EXPECT_EQ(&Engine::Application::Current(), &app);
        // Run returns the number of frames it ran, so it gives 0 once Quit has been called.
        EXPECT_EQ(app.Run(5), 5u);
        app.Quit();
        EXPECT_EQ(app.Run(5), 0u);
    }
    // Leaving the block destroyed the application. TryCurrent then answers with null, where Time
    // threw for the same lack of an application.
    EXPECT_EQ(Engine::Application::TryCurrent(), nullptr);
    EXPECT_THROW(Engine::HeadlessPlatform(Engine::HeadlessPlatform::Options{0.0f, 1080, 1920}), std::invalid_argument);
}
