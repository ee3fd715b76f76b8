/*
 * Drives an application on a real SDL window and checks what becomes of the events SDL queues for
 * it: pointers, keys, text, resizes, pauses, a quit and a captured frame. The fixture opens the
 * window, gives the platform to the application and hooks a UI system to its frames. The tests
 * then push SDL events and run frames, since a pushed event does nothing until a frame polls it.
 * Polling stops at a focus change, and the pause it causes shows in the frame after.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Application.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/camera/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/FrameWiring.h"
#include "support/OffscreenGlFixture.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::InputEvent;
using Engine::Vector2;
using Tests::Strings;

namespace {

// Expected positions below are worked out from this size, for example 0.25 of the width is x = 75.
// They hold when a window point is one pixel.
constexpr int kWidth = 300;
constexpr int kHeight = 500;

// Runs the real desktop backend on SDL's offscreen video driver (no display needed), feeding it
// events through SDL's own queue as the windowing system would.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An explicit driver wins; otherwise stay off any desktop the tests happen to run on.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::SdlPlatform::Options options;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        std::string error;
        auto platform = Engine::SdlPlatform::Create(options, error);
        // A skip here means the test body does not run, but TearDown still does, so it has to cope
        // with a null app and ui and an unset uiFrame.
        if (!platform) GTEST_SKIP() << "the SDL video driver cannot open a GL window here: " << error;
        // Taken before the move below. Moving the unique_ptr hands over ownership but leaves the
        // platform at the same address, so this stays valid until app is reset.
        sdl = platform.get();
        window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        app = std::make_unique<Engine::Application>(std::move(platform));
        scene = &app->world().CreateScene("Window");
        ui = std::make_unique<Engine::UISystem>(app->world(), app->input(), Engine::PlatformScreen(app->platform()));
        uiFrame = Engine::WireToFrame(*app, *ui);
        app->Frame();  // whatever the driver queued while the window opened
    }

    // The order is the reverse of SetUp: the frame hook refers to ui, and ui was built on the
    // application's world and input, so each goes before what it uses.
    void TearDown() override {
        uiFrame.Dispose();
        ui.reset();
        app.reset();
        Tests::ForgetShaders();
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error. The assertion leaves this helper, not the calling test.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window);
        Push(e);
    }
    // Takes window points measured from the top-left. The default device 0 stands for an ordinary
    // mouse; passing SDL_TOUCH_MOUSEID marks the event as one SDL made out of a touch.
    void PushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.which = which;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1, again from the
    // top-left.
    void PushFinger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Frame();
    }
    const std::vector<InputEvent>& events() { return app->input().events(); }

    Engine::SdlPlatform* sdl = nullptr;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::Application> app;
    Engine::Scene* scene = nullptr;
    std::unique_ptr<Engine::UISystem> ui;
    Engine::Subscription uiFrame;
    // Members are destroyed in reverse order of declaration, which would end this before app; it
    // is the app.reset() in TearDown that makes the order right.
    Strings journal;  // outlives the scene, whose teardown still reports to it
    Strings presses;
};

std::string Describe(const InputEvent& e) {
    const char* kind = e.type == InputEvent::Type::PointerDown   ? "down"
                       : e.type == InputEvent::Type::PointerMove ? "move"
                       : e.type == InputEvent::Type::PointerUp   ? "up"
                                                                 : "other";
    // Rounds to whole pixels with halves going away from zero, so a press at (10.5, 479.5) reads
    // "(11, 480)".
    return std::string(kind) + " " + std::to_string(e.pointerId) + " (" + std::to_string(std::lround(e.position.x)) + ", " +
           std::to_string(std::lround(e.position.y)) + ")";
}

// Keeps the events' order and leaves out keys and the like, so tests can compare a whole frame's
// pointers at once.
Strings Pointers(const std::vector<InputEvent>& events) {
    Strings out;
    for (const InputEvent& e : events) {
        if (e.IsPointer()) out.push_back(Describe(e));
    }
    return out;
}

}  // namespace

TEST_F(SdlPlatformTest, OpensAResizableHighDpiWindowAtTheRequestedSize) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The screen is the drawable area, whatever scale the display has.
    SDL_GL_GetDrawableSize(window, &w, &h);
    EXPECT_EQ(Engine::Screen::width(), w);
    EXPECT_EQ(Engine::Screen::height(), h);
    // The metrics keep the size in points apart from the drawable size in pixels; the two differ
    // on a high-DPI display.
    EXPECT_EQ(sdl->metrics().pointWidth, kWidth);
    EXPECT_EQ(sdl->metrics().pointHeight, kHeight);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Portrait);
}

TEST_F(SdlPlatformTest, ResizingTheWindowResizesTheScreenAndTheCanvases) {
    Engine::GameObject& go = scene->CreateGameObject("Canvas");
    auto& rt = go.AddComponent<Engine::RectTransform>();
    go.AddComponent<Engine::Canvas>();
    Frames(1);
    EXPECT_EQ(rt.rect().width, float(kWidth));

    SDL_SetWindowSize(window, 420, 360);
    // The new size is picked up during a frame, and the canvas is laid out to it in that same
    // frame.
    Frames(1);
    EXPECT_EQ(Engine::Screen::width(), 420);
    EXPECT_EQ(Engine::Screen::height(), 360);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Landscape);
    EXPECT_EQ(rt.rect().width, 420.0f);
    EXPECT_EQ(rt.rect().height, 360.0f);
}

TEST_F(SdlPlatformTest, MouseKeysAndTextBecomeInputInScreenPixels) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    // Left out of the expected list below, and the final check that no pointer is pressed would
    // also catch it, since this button is never released.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);  // only the left button is the finger
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "h\xc3\xa9");
    Push(text);
    Frames(1);
    // The centre of point (10, 20), from the bottom-left.
    ASSERT_EQ(Pointers(events()), (Strings{"down 0 (11, 480)"}));
    EXPECT_FLOAT_EQ(events()[0].position.x, 10.5f);
    // SDL counts y downwards and the screen counts it upwards: 500 - 20.5 = 479.5.
    EXPECT_FLOAT_EQ(events()[0].position.y, kHeight - 20.5f);
    EXPECT_TRUE(app->input().GetKeyDown(Engine::Key::A));
    EXPECT_EQ(app->input().textThisFrame(), "h\xc3\xa9");

    PushMouseButton(SDL_MOUSEBUTTONUP, 12, 22);
    Frames(1);
    EXPECT_EQ(Pointers(events()), (Strings{"up 0 (13, 478)"}));
    EXPECT_FALSE(app->input().anyPointerPressed());
}

// A window that keeps the game's portrait shape: widened into a landscape, the screen is the middle
// of it, and the mouse and fingers are measured from that screen's corner.
TEST_F(SdlPlatformTest, AKeptShapeMakesTheScreenThePortraitMiddleOfAWideWindowAndPointersLandOnIt) {
    // The range is width over height, from about 0.43 to 0.5625. A 640 x 360 window is far wider,
    // so the widest allowed shape applies: 360 * 0.5625 = 202.5, which becomes 203 pixels. The 437
    // left over are split between the sides, putting the screen's left edge at 218.
    sdl->KeepShape(Engine::PlayArea::AspectRange{9.0f / 21.0f, 9.0f / 16.0f});
    SDL_SetWindowSize(window, 640, 360);
    Frames(1);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    ASSERT_EQ(w, 640) << "a high-DPI display would scale the figures below";
    EXPECT_EQ(Engine::Screen::width(), 203);
    EXPECT_EQ(Engine::Screen::height(), 360);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Portrait);
    const Engine::PlayArea area = sdl->playArea();
    EXPECT_EQ(area.x, 218);
    EXPECT_EQ(area.surfaceWidth, 640);

    PushMouseButton(SDL_MOUSEBUTTONDOWN, 218, 0);  // the screen's top-left point
    PushFinger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f);   // the window's centre
    Frames(1);
    // The mouse lands at 218.5 - 218 = 0.5 across and 360 - 0.5 = 359.5 up, which round to 1 and
    // 360. The finger is at half of 640, so 320 - 218 = 102, and gets no half-point shift.
    EXPECT_EQ(Pointers(events()), (Strings{"down 0 (1, 360)", "down 1 (102, 180)"}));

    sdl->KeepShape(std::nullopt);
    // No frame is run in between: dropping the shape takes effect at once.
    EXPECT_EQ(Engine::Screen::width(), 640) << "without a shape the screen is the whole window again";
}

TEST_F(SdlPlatformTest, FingersArePointersOfTheirOwnAndSynthesizedEventsAreDropped) {
    // SDL's finger numbers can be large, so the platform hands out small ids of its own from 1 up,
    // with 0 being the mouse. This finger lands at 0.25 * 300 = 75 and (1 - 0.5) * 500 = 250.
    PushFinger(SDL_FINGERDOWN, 7, 90001, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 7, 90002, 0.75f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 7, 90001, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 7, 90001, 0.5f, 0.6f);
    // What SDL makes of a touch for mouse-only programs, and of the mouse for touch-only ones.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 75, 250, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f);
    // A finger SDL never reported pressed (it went down before the window existed).
    PushFinger(SDL_FINGERMOTION, 7, 12345, 0.3f, 0.3f);
    Frames(1);
    // Seven events went in and four come out, in the order they were pushed.
    EXPECT_EQ(Pointers(events()), (Strings{"down 1 (75, 250)", "down 2 (225, 375)", "move 1 (150, 250)",
                                           "up 1 (150, 200)"}));

    // A new finger takes the lowest free id; the one still down keeps its own.
    PushFinger(SDL_FINGERDOWN, 7, 90003, 0.5f, 0.5f);
    // Finger 2 lifts after the new press, so the new finger can only have taken id 1, freed in the
    // frame before.
    PushFinger(SDL_FINGERUP, 7, 90002, 0.75f, 0.25f);
    Frames(1);
    EXPECT_EQ(Pointers(events()), (Strings{"down 1 (150, 250)", "up 2 (225, 375)"}));
}

TEST_F(SdlPlatformTest, LosingFocusPausesCancelsPressesAndStopsTimeUntilFocusReturns) {
    scene->CreateGameObject("Game").AddComponent<Tests::Recorder>(journal, "Game");
    Engine::GameObject& canvas = scene->CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& button = scene->CreateGameObject("Button", &canvas);
    auto& rt = button.AddComponent<Engine::RectTransform>();
    // Filling the screen means that both the mouse press and the finger land on the button,
    // whatever their position.
    rt.SetAnchors(Vector2(0.0f), Vector2(1.0f));  // the whole screen
    button.AddComponent<Engine::Image>();
    button.AddComponent<Tests::PointerProbe>(presses, "Button");
    Frames(1);

    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    PushFinger(SDL_FINGERDOWN, 3, 501, 0.5f, 0.5f);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // This frame reads the presses and then the focus loss, so the button still gets both downs
    // while the application is not yet paused.
    Frames(1);
    EXPECT_EQ(presses, (Strings{"Button.down", "Button.down"}));
    EXPECT_FALSE(app->paused());

    journal.clear();
    // The pause takes hold in this frame, which is why the journal was cleared just before it.
    Frames(1);
    ASSERT_TRUE(app->paused());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Game.Pause"), 1);
    // Both presses end at their receiver, without a click; the input layer sees them lifted.
    EXPECT_EQ(presses, (Strings{"Button.down", "Button.down", "Button.up", "Button.up"}));
    EXPECT_FALSE(app->input().anyPointerPressed());
    EXPECT_EQ(ui->eventSystem().pressedPointerCount(), 0u);

    // Taken while already paused, so that whatever changes over the next three frames changed
    // during the pause.
    const double time = app->clock().time();
    const double unscaled = app->clock().unscaledTime();
    const double realtime = app->clock().realtimeSinceStartup();
    const std::uint64_t frame = app->clock().frameCount();
    Frames(3);
    EXPECT_EQ(app->clock().time(), time);
    EXPECT_EQ(app->clock().unscaledTime(), unscaled);
    EXPECT_EQ(app->clock().deltaTime(), 0.0f);
    EXPECT_GT(app->clock().realtimeSinceStartup(), realtime);
    // Frames go on being counted while paused; game time and unscaled time stand still, and real
    // time runs on.
    EXPECT_EQ(app->clock().frameCount(), frame + 3);

    // The cancelled presses lift in the background: nothing arrives for them.
    PushMouseButton(SDL_MOUSEBUTTONUP, 100, 100);
    PushFinger(SDL_FINGERUP, 3, 501, 0.5f, 0.5f);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The frame that reads the focus gain is itself still paused, the mirror image of losing
    // focus.
    Frames(1);
    EXPECT_TRUE(Pointers(events()).empty());
    EXPECT_TRUE(app->paused());
    Frames(1);
    EXPECT_FALSE(app->paused());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Game.Resume"), 1);
    Frames(1);
    EXPECT_GT(app->clock().unscaledTime(), unscaled);
    // Two downs and two ups from before: the late releases added neither a second up nor a click.
    EXPECT_EQ(presses.size(), 4u);
}

TEST_F(SdlPlatformTest, MinimisingPausesAndRestoringResumes) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // One frame reads the event and the next one acts on it, so a single frame would be too early
    // to check. The same goes for the restore below.
    Frames(2);
    EXPECT_TRUE(app->paused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(2);
    EXPECT_FALSE(app->paused());
}

TEST_F(SdlPlatformTest, EventsAfterAFocusChangeWaitForTheNextFrame) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Queued behind the focus loss, so it stays in SDL's queue for one frame and is then delivered
    // rather than lost.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frames(1);
    EXPECT_TRUE(Pointers(events()).empty());
    Frames(1);
    EXPECT_EQ(Pointers(events()), (Strings{"down 0 (11, 490)"}));
}

TEST_F(SdlPlatformTest, QuitEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The quit is read in the first frame, so Run returns after that one, well short of the 1000
    // it was given.
    EXPECT_EQ(app->Run(1000), 1u);
    EXPECT_TRUE(app->quitRequested());
}

TEST_F(SdlPlatformTest, AScreenshotReadsTheShownFrameBackAtTheDrawableSize) {
    Engine::RenderSystem render(app->world());
    // These locals end before TearDown resets the application, and the subscription, declared
    // second, ends before the render system it hooks up.
    const Engine::Subscription renderFrame = Engine::WireToFrame(*app, render);
    render.SetRenderer(Tests::MakeGlRenderer());
    Engine::GameObject& cameraObject = scene->CreateGameObject("Camera");
    cameraObject.SetTag(Engine::Camera::kMainCameraTag);
    // The alpha of 0 is deliberate: the captured pixels must come back opaque all the same.
    cameraObject.AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color(0.2f, 0.4f, 0.6f, 0.0f));

    EXPECT_FALSE(sdl->TakeCapture().has_value());
    // A capture has to be asked for before the frame it is to show; the check above finds nothing
    // because none was requested.
    sdl->CaptureNextFrame();
    Frames(1);
    const auto image = sdl->TakeCapture();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, sdl->metrics().pixelWidth);
    EXPECT_EQ(image->height, sdl->metrics().pixelHeight);
    // Four bytes per pixel with no padding between rows. The cast makes the whole product a size_t
    // instead of an int.
    ASSERT_EQ(image->rgba.size(), std::size_t(image->width) * image->height * 4);
    // Samples the first, the middle and the last pixel. The colours are the background's times
    // 255, so 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153, with 2 either way for rounding.
    for (std::size_t at : {std::size_t{0}, image->rgba.size() / 2, image->rgba.size() - 4}) {
        EXPECT_NEAR(image->rgba[at], 51, 2) << at;
        EXPECT_NEAR(image->rgba[at + 1], 102, 2) << at;
        EXPECT_NEAR(image->rgba[at + 2], 153, 2) << at;
        EXPECT_EQ(image->rgba[at + 3], 255) << at;  // a window shows no transparency
    }
    EXPECT_FALSE(sdl->TakeCapture().has_value());  // handed over once
}
