/*
 * Drives the debug overlay in a headless application with made-up key, pointer and text events,
 * then checks the pixels drawn, the window rectangles and what input still reaches the game.
 * OverlayRun holds the application, the engine systems and a small scene; UseGl gives it a GL
 * renderer, without which the overlay is not available. Events are queued on the headless platform
 * and handled when a frame runs, so the tests alternate between queueing and Frame. Controls are
 * found by a path that starts with their window, such as "Scene/Crate" or
 * "Options/Game/Cheats/Reset".
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/debug/DebugOptionObject.h"
#include "engine/debug/DebugOptions.h"
#include "engine/runtime/Keyboard.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DebugOverlay.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/camera/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "support/OffscreenGlFixture.h"

namespace OverlayTest {

// A component whose reflected fields the inspector edits: one in place, one through a setter.
class OverlayProbe : public Engine::Component {
public:
    // The names given here are the last part of the inspector's control paths, as in
    // "Inspector/OverlayProbe/m_armed"; renaming a field here breaks those lookups.
    static void Reflect(Engine::TypeBuilder<OverlayProbe>& b) {
        b.Field("m_armed", &OverlayProbe::m_armed)
            .Property("locked", [](const OverlayProbe& p) { return p.m_locked; },
                      [](OverlayProbe& p, bool v) {
                          p.m_locked = v;
                          // Counting the calls tells a write through the setter from a write
                          // straight into the field, and one write from several.
                          ++p.lockWrites;
                      });
    }
    bool m_armed = false;
    bool m_locked = false;
    int lockWrites = 0;
};

}  // namespace OverlayTest

ENGINE_COMPONENT(OverlayTest::OverlayProbe)

using Engine::InputEvent;
using Engine::Key;
using Engine::Vector2;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;

// A headless run with the full engine systems and a camera clearing to one colour.
class OverlayRun {
public:
    OverlayRun() {
        auto platform = std::make_unique<Engine::HeadlessPlatform>(Tests::HeadlessScreen(kWidth, kHeight));
        // The pointer is taken before the platform moves into the application, which owns it from
        // then on, so it is valid only as long as app is.
        headless = platform.get();
        app = std::make_unique<Engine::Application>(std::move(platform));
        Engine::EngineSystems::Options systemOptions;
        systemOptions.silentAudio = true;
        systems = std::make_unique<Engine::EngineSystems>(*app, systemOptions);
        auto& scene = app->world().CreateScene("Overlay");
        auto& camera = scene.CreateGameObject("Camera");
        camera.SetTag(Engine::Camera::kMainCameraTag);
        camera.AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        crate = &scene.CreateGameObject("Crate");
        // Gives the crate a child, so the tree has something to fold and something that can become
        // inactive through its parent.
        crate->CreateChild("Lid");
        probe = &crate->AddComponent<OverlayTest::OverlayProbe>();
    }
    // The systems were built on the application, so they go first. Member destruction would keep
    // that order too, but would run after this body; the explicit resets put ForgetShaders after
    // both.
    ~OverlayRun() {
        systems.reset();
        app.reset();
        Tests::ForgetShaders();
    }

    // False (with the reason) when this machine has no offscreen OpenGL.
    bool UseGl(std::string& error) {
        auto context = Engine::OffscreenGlContext::Create(kWidth, kHeight, error);
        if (!context) return false;
        // Renderer and context are handed over together. A second call replaces both, which the
        // test of a replaced renderer relies on.
        systems->render().SetRenderer(Tests::MakeGlRenderer(), std::move(context));
        return true;
    }

    // One rendered frame; answers how many pixels are not the clear colour.
    int Frame() {
        app->RequestRender();
        app->Frame();
        const auto image = systems->render().CaptureLastFrame();
        // -1 keeps a frame without a picture apart from one where only the clear colour was drawn,
        // which gives 0.
        if (!image) return -1;
        int drawn = 0;
        for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
            // Alpha is left out because the clear colour is opaque black, and its 255 would count
            // every pixel. A black pixel drawn by the overlay is not counted either.
            drawn += (image->rgba[i] | image->rgba[i + 1] | image->rgba[i + 2]) != 0 ? 1 : 0;
        }
        return drawn;
    }

    void PressF1() {
        headless->Enqueue(InputEvent::KeyDown(Key::F1));
        // The press arrives in the next frame and the release in the one after. A test therefore
        // runs a second frame before it presses F1 again or goes on to click.
        headless->EnqueueAt(app->clock().frameCount() + 2, InputEvent::KeyUp(Key::F1));
    }

    // A press and release in the middle of a named overlay control; false when it is not on screen.
    bool Click(const char* path) {
        // An unknown path returns before a frame is run; a successful click always takes two, one
        // for the press and one for the release.
        const auto control = overlay().FindControl(path);
        if (!control) return false;
        const Vector2 centre(control->x + control->width * 0.5f, control->y + control->height * 0.5f);
        headless->Enqueue(InputEvent::PointerDown(centre));
        Frame();
        // Sampled after both frames and only ever added to, so a single leaked pointer event stays
        // on record until the test ends.
        gameSawInput |= GameSawPointer();
        headless->Enqueue(InputEvent::PointerUp(centre));
        Frame();
        gameSawInput |= GameSawPointer();
        return true;
    }

    bool GameSawPointer() const {
        for (const InputEvent& e : app->input().events()) {
            // Only pointer events count. Leaked keys or text do not show here and need checks of
            // their own.
            if (e.IsPointer()) return true;
        }
        return false;
    }

    Engine::DebugOverlay& overlay() { return systems->debugOverlay(); }

    Engine::HeadlessPlatform* headless = nullptr;
    bool gameSawInput = false;
    Engine::GameObject* crate = nullptr;
    OverlayTest::OverlayProbe* probe = nullptr;
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::EngineSystems> systems;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test itself.
#define REQUIRE_GL(run)                                                                 \
    do {                                                                                \
        std::string error;                                                              \
        if (!(run).UseGl(error)) GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error; \
    } while (false)

}  // namespace

TEST(DebugOverlayTest, F1ShowsItOverTheFrameAndHidesItAgain) {
    OverlayRun run;
    REQUIRE_GL(run);
    Engine::DebugOptionObject tool("Cheats");
    bool god = false;
    tool.Property<bool>("God mode", [&] { return god; }, [&](bool v) { god = v; });
    auto registration = run.systems->debugOptions().Register("Game", tool);

    EXPECT_EQ(run.Frame(), 0);  // nothing but the clear colour
    EXPECT_FALSE(run.overlay().visible());

    run.PressF1();
    const int drawn = run.Frame();
    EXPECT_TRUE(run.overlay().visible());
    EXPECT_EQ(run.overlay().framesDrawn(), 1u);
    // Asked about the same frame that took the press, while F1 is still down.
    EXPECT_FALSE(Engine::Keyboard::GetKeyDown(Key::F1));  // the toggle is the overlay's, not the game's
    // Three windows over a black frame: a good part of the screen, not all of it.
    EXPECT_GT(drawn, kWidth * kHeight / 10);
    // The screen has 480 * 800 = 384000 pixels, so the count must lie between 38400 and that.
    EXPECT_LT(drawn, kWidth * kHeight);
    ASSERT_EQ(run.overlay().windows().size(), 3u);

    run.Frame();  // the F1 release
    // Saved after one more visible frame. The frame that hides the overlay must not add to it.
    const auto drawnFrames = run.overlay().framesDrawn();
    run.PressF1();
    EXPECT_EQ(run.Frame(), 0);
    EXPECT_FALSE(run.overlay().visible());
    EXPECT_TRUE(run.overlay().windows().empty());
    EXPECT_EQ(run.overlay().framesDrawn(), drawnFrames);
}

TEST(DebugOverlayTest, PressesOnItsWindowsStayWithItAndMoveThem) {
    OverlayRun run;
    REQUIRE_GL(run);
    run.PressF1();
    run.Frame();
    run.Frame();
    ASSERT_FALSE(run.overlay().windows().empty());
    const Engine::Rect before = run.overlay().windows().front();

    // Drag the first window by its title bar (the top of its rectangle, screen y grows upwards).
    const Vector2 grab(before.x + before.width * 0.5f, before.y + before.height - 4.0f);
    // 40 to the right and 60 down, as a smaller y is lower on the screen.
    const Vector2 drop = grab + Vector2(40.0f, -60.0f);
    bool gameSawAny = false;
    run.headless->Enqueue(InputEvent::PointerDown(grab));
    run.Frame();
    gameSawAny |= run.GameSawPointer();
    // Moves in quarters, to (10, -15), (20, -30), (30, -45) and (40, -60) from the grab point,
    // with a frame for each. A leak in the middle of the drag is therefore noticed too.
    for (int step = 1; step <= 4; ++step) {
        run.headless->Enqueue(InputEvent::PointerMove(grab + (drop - grab) * (static_cast<float>(step) / 4.0f)));
        run.Frame();
        gameSawAny |= run.GameSawPointer();
    }
    run.headless->Enqueue(InputEvent::PointerUp(drop));
    run.Frame();
    gameSawAny |= run.GameSawPointer();
    run.Frame();
    EXPECT_FALSE(gameSawAny);
    const Engine::Rect after = run.overlay().windows().front();
    EXPECT_NEAR(after.x - before.x, 40.0f, 1.0f);
    EXPECT_NEAR(after.y - before.y, -60.0f, 1.0f);

    // Beside the windows the game gets its press as usual.
    const Vector2 free(kWidth - 10.0f, 10.0f);
    // Makes sure of the premise: if a window covered (470, 10), the press would rightly stay with
    // the overlay and the checks below would say nothing about the game.
    for (const Engine::Rect& r : run.overlay().windows()) ASSERT_FALSE(r.Contains(free));
    run.headless->Enqueue(InputEvent::PointerDown(free));
    run.Frame();
    EXPECT_TRUE(run.GameSawPointer());
    // PointerDown without an id is pointer 0.
    ASSERT_NE(run.app->input().FindPointer(0), nullptr);
    EXPECT_TRUE(run.app->input().FindPointer(0)->pressed);
}

TEST(DebugOverlayTest, ClicksAndTypingOnTheOptionsPanelReachTheOptionsAndNotTheGame) {
    OverlayRun run;
    REQUIRE_GL(run);
    bool god = false;
    int godWrites = 0;
    int resets = 0;
    std::string player = "Ann";
    Engine::DebugOptionObject cheats("Cheats");
    cheats
        .Property<bool>("God mode", [&] { return god; },
                        [&](bool v) {
                            god = v;
                            // Three toggles would leave the same value as one, so the writes are
                            // counted as well.
                            ++godWrites;
                        })
        .Property<std::string>("Player", [&] { return player; }, [&](std::string v) { player = std::move(v); })
        .Operation("Reset", [&] { ++resets; })
        .Operation("Crash", [] { throw std::runtime_error("no level loaded"); });
    auto registration = run.systems->debugOptions().Register("Game", cheats);
    run.PressF1();
    run.Frame();
    run.Frame();

    ASSERT_TRUE(run.Click("Options/Game/Cheats/God mode"));
    EXPECT_TRUE(god);
    EXPECT_EQ(godWrites, 1);
    ASSERT_TRUE(run.Click("Options/Game/Cheats/Reset"));
    EXPECT_EQ(resets, 1);
    // A name that was never registered finds nothing, so the successful lookups above mean
    // something.
    EXPECT_FALSE(run.overlay().FindControl("Options/Game/Cheats/Nothing"));
    {
        // A failing operation is reported with what it was, and the overlay carries on.
        Engine::LogCapture log;
        ASSERT_TRUE(run.Click("Options/Game/Cheats/Crash"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                                 "Debug option 'Game/Cheats', operation 'Crash': no level loaded"));
        EXPECT_TRUE(run.overlay().visible());
    }

    // Typing into the focused text field, committed with Return.
    ASSERT_TRUE(run.Click("Options/Game/Cheats/Player"));
    run.headless->Enqueue(InputEvent::Text("Bo"));
    run.Frame();
    // The text went to the focused field, so the game's input for this frame must not hold it.
    EXPECT_TRUE(run.app->input().textThisFrame().empty());
    run.headless->Enqueue(InputEvent::KeyDown(Key::Return));
    run.Frame();
    // The key that commits the field is kept from the game in the same way.
    EXPECT_FALSE(Engine::Keyboard::GetKeyDown(Key::Return));
    run.headless->Enqueue(InputEvent::KeyUp(Key::Return));
    run.Frame();
    // The click keeps the old value and the text goes on its end: "Ann" and "Bo" give "AnnBo".
    EXPECT_EQ(player, "AnnBo");
    EXPECT_FALSE(run.gameSawInput);
}

TEST(DebugOverlayTest, TheSceneTreeTogglesSelectsAndEditsObjects) {
    OverlayRun run;
    REQUIRE_GL(run);
    run.PressF1();
    run.Frame();
    run.Frame();
    EXPECT_TRUE(run.overlay().FindControl("Scene/Camera"));
    EXPECT_FALSE(run.overlay().FindControl("Scene/Crate/Lid"));  // folded under its parent
    EXPECT_FALSE(run.overlay().FindControl("Inspector/OverlayProbe/m_armed"));  // nothing selected

    // The "#active" ending names the toggle in the object's row; the path without it is the row
    // itself, which selects the object.
    ASSERT_TRUE(run.Click("Scene/Crate#active"));
    EXPECT_FALSE(run.crate->activeSelf());
    // The lid's own flag is not touched: it is inactive only because its parent is.
    EXPECT_FALSE(run.crate->child(0).activeInHierarchy());
    ASSERT_TRUE(run.Click("Scene/Crate#active"));
    EXPECT_TRUE(run.crate->activeSelf());

    ASSERT_TRUE(run.Click("Scene/Crate"));
    EXPECT_EQ(run.overlay().inspected(), run.crate);
    // Another frame with the crate selected, before its inspector controls are looked up.
    run.Frame();
    // Fold the transform away so the probe's fields come into view.
    ASSERT_TRUE(run.Click("Inspector/Transform"));
    ASSERT_TRUE(run.Click("Inspector/OverlayProbe/m_armed"));
    EXPECT_TRUE(run.probe->m_armed);
    // This one has only a getter and a setter, while m_armed above is edited in place.
    ASSERT_TRUE(run.Click("Inspector/OverlayProbe/locked"));
    EXPECT_TRUE(run.probe->m_locked);
    EXPECT_EQ(run.probe->lockWrites, 1);  // through the setter, once
    EXPECT_FALSE(run.gameSawInput);
}

TEST(DebugOverlayTest, TwoFingersTappingACornerToggleIt) {
    OverlayRun run;
    REQUIRE_GL(run);
    // With y growing upwards from 0 to 800, these are (10, 790) and (30, 770).
    const Vector2 a(10.0f, kHeight - 10.0f), b(30.0f, kHeight - 30.0f);  // top-left
    run.headless->Enqueue(InputEvent::PointerDown(a, 1));
    run.headless->Enqueue(InputEvent::PointerDown(b, 2));
    // Both fingers are down together for one frame before they lift.
    run.Frame();
    run.headless->Enqueue(InputEvent::PointerUp(a, 1));
    run.headless->Enqueue(InputEvent::PointerUp(b, 2));
    EXPECT_GT(run.Frame(), 0);
    EXPECT_TRUE(run.overlay().visible());
}

TEST(DebugOverlayTest, ItDrawsAgainAfterTheRendererAndItsContextAreReplaced) {
    OverlayRun run;
    REQUIRE_GL(run);
    run.PressF1();
    // Kept as the measure for the second renderer: the same windows must give the same number of
    // pixels.
    const int first = run.Frame();
    ASSERT_GT(first, 0);
    // The old context takes the overlay's GL objects with it; the overlay builds them again in the new one.
    REQUIRE_GL(run);
    EXPECT_EQ(run.Frame(), first);
    // The count runs on across the replacement, since the overlay itself is still the same one.
    EXPECT_EQ(run.overlay().framesDrawn(), 2u);
}

TEST(DebugOverlayTest, WithTheNullRendererItIsAbsentAndF1IsTheGames) {
    OverlayRun run;  // no GL: the null renderer
    EXPECT_FALSE(run.overlay().available());
    run.headless->Enqueue(InputEvent::KeyDown(Key::F1));
    // Calls the application directly, because the run's own Frame is for counting rendered pixels
    // and there is no GL here.
    run.app->Frame();
    // The opposite of the first test: an overlay that cannot draw must not take the key.
    EXPECT_TRUE(Engine::Keyboard::GetKeyDown(Key::F1));
    EXPECT_FALSE(run.overlay().visible());
    EXPECT_TRUE(run.overlay().windows().empty());
}
