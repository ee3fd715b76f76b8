/*
 * Runs an application frame by frame and checks which events its input holds when both the
 * platform and attached sources supply some. Events are queued first and show up once a frame has
 * polled them, with the platform's ahead of the sources'. Two tests use the fixture's headless
 * platform, and the last one builds its own application on a platform that moves the mouse in each
 * frame. Scope matters throughout: the end of a subscription or an injector is what hands the
 * pointer back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/InputInjector.h"
#include "engine/platform/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace {

using Engine::InputEvent;
using Engine::Vector2;

// This frame's events as "D(x)", "M(x)", "U(x)" for pointers (by x) and "K" for keys.
std::vector<std::string> Seen(Engine::Application& app) {
    std::vector<std::string> seen;
    for (const InputEvent& e : app.input().events()) {
        if (!e.IsPointer()) {
            seen.push_back("K");
            continue;
        }
        // Pointer types other than down and up count as "M". The pointer id is left out, so finger
        // 3 and the mouse look alike here.
        const char* kind = e.type == InputEvent::Type::PointerDown ? "D" : e.type == InputEvent::Type::PointerUp ? "U" : "M";
        seen.push_back(kind + std::string("(") + std::to_string(static_cast<int>(e.position.x)) + ")");
    }
    return seen;
}

using InputSourceTest = Tests::EngineFixture;

TEST_F(InputSourceTest, SourcesFollowThePlatformAndOneThatOwnsThePointerSilencesOnlyThePlatformsPointer) {
    // Declared outside the block so that it outlives its subscription and its queue can still be
    // inspected at the end.
    Engine::ScriptedInput bot;
    {
        Engine::Subscription attached = app->AddInputSource(bot);
        headless->Enqueue(InputEvent::PointerDown({1, 1}));
        headless->Enqueue(InputEvent::KeyDown(Engine::Key::Tab));
        bot.Enqueue(InputEvent::PointerMove({5, 5}, 3));
        Frames(1);
        EXPECT_EQ(Seen(*app), (std::vector<std::string>{"D(1)", "K", "M(5)"}));

        // Declared before its subscription, so on leaving the block the subscription goes first
        // and the source is still alive.
        Engine::ScriptedInput owner(true);
        Engine::Subscription owning = app->AddInputSource(owner);
        headless->Enqueue(InputEvent::PointerMove({2, 2}));
        headless->Enqueue(InputEvent::KeyUp(Engine::Key::Tab));
        owner.Enqueue(InputEvent::PointerDown({7, 7}, 3));
        Frames(1);
        EXPECT_EQ(Seen(*app), (std::vector<std::string>{"K", "D(7)"})) << "the platform's move is dropped, its key kept";

        // A pause lifts the platform's pressed pointer; that release still reaches the receivers.
        app->SetPaused(true);
        Frames(1);
        // The platform's pointer lifts at x = 1, where it went down: the dropped move to 2 left no
        // trace.
        EXPECT_EQ(Seen(*app), (std::vector<std::string>{"U(1)", "U(7)"}));
        app->SetPaused(false);
    }
    headless->Enqueue(InputEvent::PointerMove({4, 4}));
    bot.Enqueue(InputEvent::PointerMove({9, 9}));
    Frames(1);
    EXPECT_EQ(Seen(*app), (std::vector<std::string>{"M(4)"})) << "detached sources are not polled";
    EXPECT_EQ(bot.pending(), 1u);
}

TEST_F(InputSourceTest, TheInjectorUsesTheHeadlessScriptQueue) {
    Engine::InputInjector injector(*app);
    EXPECT_TRUE(injector.headless());
    injector.Inject(InputEvent::PointerDown({3, 3}));
    // Injecting just fills the platform's queue; the frame below delivers the event.
    EXPECT_EQ(headless->pendingEvents(), 1u);
    Frames(1);
    EXPECT_EQ(Seen(*app), (std::vector<std::string>{"D(3)"}));
}

// A window whose mouse reports a move every frame.
class RestlessMouse final : public Engine::IPlatform {
public:
    std::string_view name() const override { return "restless"; }
    bool headless() const override { return false; }
    void PollEvents(std::uint64_t, std::vector<InputEvent>& out) override { out.push_back(InputEvent::PointerMove({100, 100})); }
    bool quitRequested() const override { return false; }
    float NextFrameDelta() override { return 1.0f / 60.0f; }
    double realtimeSinceStartup() const override { return 0.0; }
    int screenWidth() const override { return 540; }
    int screenHeight() const override { return 960; }
};

TEST(InputInjectorTest, OnAWindowTheInjectedFingerOwnsThePointerWhileTheInjectorLives) {
    Engine::Application app(std::make_unique<RestlessMouse>());
    {
        Engine::InputInjector injector(app);
        EXPECT_FALSE(injector.headless());
        injector.Inject(InputEvent::PointerDown({20, 20}));
        app.Frame();
        EXPECT_EQ(Seen(app), (std::vector<std::string>{"D(20)"}));
        // Nothing is injected for this frame, so an empty list proves the platform's move was held
        // back.
        app.Frame();
        EXPECT_TRUE(Seen(app).empty()) << "the real mouse does not steer the scripted finger";
    }
    // With the injector gone, the very next frame lets the mouse through again.
    app.Frame();
    EXPECT_EQ(Seen(app), (std::vector<std::string>{"M(100)"}));
}

}  // namespace
