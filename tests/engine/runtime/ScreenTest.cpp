/*
 * Follows the screen size and safe area from command text to fitted canvases. The parse tests need
 * no application, while the Screen tests read the headless platform's size and override it through
 * the UI system, which re-fits its listed canvases. The scaler tests then check how a canvas
 * divides that size by its scale factor, and the registry tests check which canvases are listed
 * and so get fitted. A size set through Screen takes effect at once, but a platform resize reaches
 * the canvases at the next frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/ui/CanvasScaler.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/FrameWiring.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::Rect;
using Engine::Screen;
using Engine::ScreenOrientation;
using Engine::Vector2;

TEST(ScreenParseTest, ScreenSizesAreTwoPositiveWholeNumbers) {
    EXPECT_EQ(Engine::ParseScreenSize("1080x1920"), (Engine::ScreenSize{1080, 1920}));
    EXPECT_EQ(Engine::ParseScreenSize("1920X1080"), (Engine::ScreenSize{1920, 1080}));

    // The rejected texts cover a missing half, signs, zero, fractions, a third part, spaces and
    // letters. "0x100" is refused too: the x is the separator, which makes it a width of zero and
    // not a hexadecimal number.
    for (const char* bad : {"", "1080", "1080x", "x1920", "-5x10", "+5x10", "0x100", "100x0", "10.5x20",
                            "1080x1920x3", " 1080x1920", "1080 x 1920", "abcxdef"}) {
        std::string error;
        EXPECT_FALSE(Engine::ParseScreenSize(bad, &error).has_value()) << bad;
        EXPECT_NE(error.find(std::string("\"") + bad + "\""), std::string::npos) << "error names the text: " << error;
    }
    std::string error;
    Engine::ParseScreenSize("1080", &error);
    EXPECT_NE(error.find("WIDTHxHEIGHT"), std::string::npos) << error;
    EXPECT_FALSE(Engine::ParseScreenSize("1080").has_value());  // no error sink is fine too
}

// The order is x, y, width, height. Offsets may be zero or fractional but not negative, and both
// sizes must be above zero.
TEST(ScreenParseTest, SafeAreasAreFourNumbersWithAPositiveSize) {
    EXPECT_EQ(Engine::ParseSafeArea("0,80,1080,1760"), Rect(0, 80, 1080, 1760));
    EXPECT_EQ(Engine::ParseSafeArea("12.5,0,100,200"), Rect(12.5f, 0, 100, 200));

    // "nan" is listed because common number parsers accept it, and "0, 80,1080,1760" because a
    // space after a comma is not allowed.
    for (const char* bad : {"", "0,80,1080", "0,80,1080,1760,5", "0,80,1080,0", "0,80,-1080,10", "-1,0,10,10",
                            "a,0,10,10", "0,,10,10", "0, 80,1080,1760", "nan,0,10,10"}) {
        std::string error;
        EXPECT_FALSE(Engine::ParseSafeArea(bad, &error).has_value()) << bad;
        EXPECT_NE(error.find(std::string("\"") + bad + "\""), std::string::npos) << "error names the text: " << error;
    }
}

// Adds nothing to UIFixture; it gives these tests their suite name and a running UI system.
class ScreenTest : public Tests::UIFixture {};

TEST_F(ScreenTest, SizeComesFromThePlatformUntilSetAndGivesTheOrientation) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // Until a size is set, Screen reads the platform directly, so the new width shows without
    // running a frame.
    headless->SetScreenSize(720, 1280);
    EXPECT_EQ(Screen::width(), 720);

    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Screen::SetSize(2400, 1080);
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);
    // Canvases are re-fitted at once, not at the next frame.
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(2400, 1080));
    // The canvas is placed at the centre of the screen: 2400 / 2 = 1200 and 1080 / 2 = 540.
    EXPECT_EQ(canvas.rectTransform().position(), Engine::Vector3(1200, 540, 0));

    Screen::SetSize(1000, 1000);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);  // square counts as portrait
    // Resetting goes back to the platform's present size, 720x1280, and not to the 1080x1920 the
    // test began with.
    Screen::ResetSize();
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(720, 1280));

    EXPECT_THROW(Screen::SetSize(0, 100), std::invalid_argument);
}

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUntilSetAndIsClippedToTheScreen) {
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSafeArea(Rect(0, 80, 1080, 1760));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 80, 1080, 1760));
    // The area that was set stays in force and is cut to the new screen. It spans y from 80 to
    // 1840, and a height of 960 leaves 960 - 80 = 880; its width drops from 1080 to 540.
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 80, 540, 880));
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
    EXPECT_THROW(Screen::SetSafeArea(Rect(-1, 0, 10, 10)), std::invalid_argument);
    EXPECT_THROW(Screen::SetSafeArea(Rect(0, 0, 10, 0)), std::invalid_argument);
}

// Has an application but no UI system, which is what makes setting the size fail here.
class ScreenWithoutUITest : public Tests::EngineFixture {};

TEST_F(ScreenWithoutUITest, ReadsThePlatformAndRefusesToBeSet) {
    headless->SetScreenSize(600, 400);
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 600, 400));
    // Caught by hand because the message is checked as well as the type: it has to name UISystem,
    // the part that is absent.
    try {
        Screen::SetSize(100, 100);
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("UISystem"), std::string::npos) << e.what();
    }
}

// The expected values follow (width / 1080)^(1 - match) * (height / 1920)^match. For 1080x2400 at
// match 0.5 that is the square root of 1 * 1.25. For 1920x1080 at 0.5 the two ratios are inverse
// and cancel to 1, which a plain average would not give.
TEST(CanvasScalerMathTest, LogBlendOfWidthAndHeightRatios) {
    struct Case {
        float width, height, match, expected;
    };
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},     {540, 960, 0.5f, 0.5f},       {1080, 2400, 0.0f, 1.0f},
        {1080, 2400, 1.0f, 1.25f},    {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {1440, 1920, 0.5f, std::sqrt(4.0f / 3.0f)},                 {1920, 1080, 0.5f, 1.0f},
        {2160, 3840, 0.3f, 2.0f},     {750, 1334, 0.0f, 750.0f / 1080.0f},
        {750, 1334, 1.0f, 1334.0f / 1920.0f},                        {1080, 2400, 7.0f, 1.25f},  // match clamped
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Engine::CanvasScaler::ScaleWithScreenSize({c.width, c.height}, {1080, 1920}, c.match), c.expected,
                    1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

class CanvasScalerTest : public Tests::UIFixture {};

TEST_F(CanvasScalerTest, TheCanvasTakesItsSizeAndScaleFromTheScaler) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.gameObject().AddComponent<Engine::CanvasScaler>();
    EXPECT_EQ(scaler.referenceResolution(), Vector2(1080, 1920));
    Screen::SetSize(1080, 2400);
    // The default match follows the width, and 1080 / 1080 is 1, so the taller screen only adds
    // canvas height.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(1080, 2400));

    // Matching the height gives 2400 / 1920 = 1.25. The canvas rect is the screen divided by that
    // factor, 1080 / 1.25 = 864 by 2400 / 1.25 = 1920, and the local scale enlarges it to cover
    // the screen again. Depth is not scaled.
    scaler.SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.25f);
    EXPECT_NEAR(canvas.rectTransform().rect().width, 864.0f, 1e-3f);
    EXPECT_NEAR(canvas.rectTransform().rect().height, 1920.0f, 1e-3f);
    EXPECT_EQ(canvas.rectTransform().localScale(), Engine::Vector3(1.25f, 1.25f, 1.0f));

    scaler.SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    // In this mode the factor is used as given, whatever the reference resolution: 1080 / 2 = 540
    // and 2400 / 2 = 1200.
    scaler.SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(540, 1200));

    // A disabled scaler gives up its hold on the canvas, whose factor is back at 1 after a frame.
    scaler.SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);

    EXPECT_THROW(scaler.SetReferenceResolution({0, 1920}), std::invalid_argument);
    EXPECT_THROW(scaler.SetScaleFactor(0.0f), std::invalid_argument);
}

// Fitting goes over the canvases the UI keeps listed; these are the ways a canvas comes and goes.
class CanvasRegistryTest : public Tests::UIFixture {};

TEST_F(CanvasRegistryTest, CanvasesAreListedWhileLiveAndRefitWhenTheScreenChanges) {
    Engine::Canvas& shown = MakeCanvas("Shown");
    Engine::Canvas& switchedOff = MakeCanvas("SwitchedOff");
    Engine::Canvas& hidden = MakeCanvas("Hidden");
    Engine::Canvas& doomed = MakeCanvas("Doomed");
    Engine::Canvas& gone = MakeCanvas("Gone");
    Engine::GameObject& nestedGo = Create("Nested", &shown.gameObject());
    nestedGo.AddComponent<Engine::RectTransform>();
    Engine::Canvas& nested = nestedGo.AddComponent<Engine::Canvas>();
    // Five root canvases and the nested one: nested canvases are listed too, although fitting
    // passes over them while they have a live root.
    EXPECT_EQ(ui->canvasCount(), 6u);

    // Disabling, deactivating and DestroyImmediate each unlist a canvas at once. Destroy waits for
    // the end of the frame, so Doomed is still counted with Shown and Nested.
    switchedOff.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    Engine::Destroy(doomed.gameObject());
    Engine::DestroyImmediate(gone.gameObject());
    EXPECT_EQ(ui->canvasCount(), 3u);  // Doomed goes at the end of the frame

    // A platform resize reaches the live root canvas at the next frame; nothing else moves.
    headless->SetScreenSize(720, 1280);
    Frames(1);
    EXPECT_EQ(ui->canvasCount(), 2u);  // Shown and its nested canvas
    EXPECT_EQ(shown.rectTransform().rect().size(), Vector2(720, 1280));
    // Unlisted canvases keep the size they had when they left.
    EXPECT_EQ(hidden.rectTransform().rect().size(), Vector2(1080, 1920));
    EXPECT_EQ(switchedOff.rectTransform().rect().size(), Vector2(1080, 1920));
    EXPECT_FALSE(nested.isRootCanvas());

    // Back on, they are listed and fitted again.
    switchedOff.SetEnabled(true);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(ui->canvasCount(), 4u);
    // Coming back fits the canvas to the current screen without waiting for a frame.
    EXPECT_EQ(hidden.rectTransform().rect().size(), Vector2(720, 1280));
    // A nested canvas whose root switches off becomes a root itself and is fitted from then on.
    shown.SetEnabled(false);
    headless->SetScreenSize(1080, 1920);
    Frames(1);
    EXPECT_TRUE(nested.isRootCanvas());
    EXPECT_EQ(nested.rectTransform().rect().size(), Vector2(1080, 1920));
    EXPECT_EQ(shown.rectTransform().rect().size(), Vector2(720, 1280));
}

TEST_F(CanvasRegistryTest, CanvasesLiveBeforeTheUISystemAreFoundWhenItStarts) {
    // The frame wiring refers to the UI system, so it is disposed of before the system is
    // destroyed.
    uiFrame.Dispose();
    ui.reset();
    Engine::Canvas& early = MakeCanvas("Early");
    Engine::Canvas& off = MakeCanvas("Off");
    off.SetEnabled(false);
    // The new system has to look through the world for canvases that were created without it.
    // Early is listed; Off is disabled and is not.
    ui = std::make_unique<Engine::UISystem>(app->world(), app->input(), Engine::PlatformScreen(app->platform()));
    uiFrame = Engine::WireToFrame(*app, *ui);
    EXPECT_EQ(ui->canvasCount(), 1u);
    headless->SetScreenSize(720, 1280);
    Frames(1);
    EXPECT_EQ(early.rectTransform().rect().size(), Vector2(720, 1280));
    // A canvas found at start-up must also be unlisted when it goes, just like one created later.
    Engine::DestroyImmediate(early.gameObject());
    EXPECT_EQ(ui->canvasCount(), 0u);
}
