#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameServices.h"
#include "boot/LoadingController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ImageData.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/reflect/ContentError.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "support/OffscreenGlFixture.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests::StartScreenBackdrop {
namespace {

// Half the reference phone screen: the canvas scales with it, the 3D view keeps its framing.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    int r, g, b;
};

// Rows counted from the top, as fractions of the screen height.
struct Band {
    double top, bottom;
};

constexpr const char* kStartScreenConfig = "15a105e58a054fab8f4dc91e5b6ff01d";

// The title sits on the dark panel a little above the middle; the props stand on the floor below it.
constexpr Band kTitleBand{0.36, 0.43};
constexpr Band kPropsBand{0.58, 0.88};

// The game as the executable starts it for a screenshot: headless, the real content, an offscreen GL
// renderer at the screen size, frames drawn only when asked for.
class StartScreenBackdropScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto offscreen = Engine::OffscreenGlContext::Create(kWidth, kHeight, error);
        if (!offscreen) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
        app = std::make_unique<Engine::Application>(
            std::make_unique<Engine::HeadlessPlatform>(Tests::HeadlessScreen(kWidth, kHeight)));
        systems = std::make_unique<Engine::EngineSystems>(*app, Engine::EngineSystems::Options{true});
        systems->render().SetRenderer(Tests::MakeGlRenderer(), std::move(offscreen));

        Game::BootSettings settings;
        settings.skipSplash = true;
        services = std::make_unique<Game::GameServices>(*app, ODDJOBS_CONTENT_DIR, data.path().string(), settings);
        Engine::ContentErrors errors;
        ASSERT_TRUE(services->Start(errors)) << errors.ToString();
        // The shipped boot ends on the game; a loader configuration can end it on the title card instead,
        // and this is what the card looks like then.
        auto loaderConfigs = services->project().container().Resolve<Zarvo::Meta::Core::LoaderConfigs>();
        auto startScreen = services->assets().LoadNow<Zarvo::Meta::Core::LoadingModuleConfig>(kStartScreenConfig);
        ASSERT_NE(startScreen, nullptr);
        loaderConfigs->m_configs = {startScreen};
        loaderConfigs->SetMainModuleConfig(startScreen);
        Engine::GameObject* bootObject = services->scenes().GetActiveScene()->Find("Boot");
        ASSERT_NE(bootObject, nullptr);
        auto* boot = bootObject->GetComponent<Game::LoadingController>();
        ASSERT_NE(boot, nullptr);
        for (int i = 0; i < 1200 && !boot->IsLoadingComplete(); ++i) app->Frame();
        ASSERT_TRUE(boot->IsLoadingComplete());
    }

    void TearDown() override {
        services.reset();
        systems.reset();
        app.reset();
        Tests::ForgetShaders();
    }

    Engine::ImageData Render() {
        app->RequestRender();
        app->Frame();
        std::optional<Engine::ImageData> image = systems->render().CaptureLastFrame();
        EXPECT_TRUE(image.has_value());
        return image.value_or(Engine::ImageData{});
    }

    static Rgb At(const Engine::ImageData& image, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }

    static int Count(const Engine::ImageData& image, Band band, const std::function<bool(const Rgb&)>& match) {
        int n = 0;
        for (int y = static_cast<int>(band.top * image.height); y < static_cast<int>(band.bottom * image.height); ++y) {
            for (int x = 0; x < image.width; ++x) n += match(At(image, x, y)) ? 1 : 0;
        }
        return n;
    }

    PrefsTests::TempDir data;
    Engine::LogCapture log;
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::EngineSystems> systems;
    std::unique_ptr<Game::GameServices> services;
};

// The pail's blue, the soap bottle's pink and the sponge's yellow; none of them is in the room itself.
bool PailBlue(const Rgb& c) { return c.b > 170 && c.b > c.r + 90 && c.b > c.g + 20; }
bool SoapPink(const Rgb& c) { return c.r > 200 && c.b > 140 && c.g < c.b - 20; }
bool SpongeYellow(const Rgb& c) { return c.r > 180 && c.g > 170 && c.b < 90; }
// The title's amber over the dark panel (anti-aliased edges included).
bool TitleAmber(const Rgb& c) { return c.r > 170 && c.g > 110 && c.g < c.r - 25 && c.b < 90; }

TEST_F(StartScreenBackdropScenarioTest, TheLitPropsStandBelowTheTitleAndTheTitleStaysOnTop) {
    const Engine::ImageData image = Render();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // Each prop covers a patch of the lower screen, far more than stray edge pixels would.
    const int minimum = kWidth * kHeight / 400;
    EXPECT_GT(Count(image, kPropsBand, PailBlue), minimum);
    EXPECT_GT(Count(image, kPropsBand, SoapPink), minimum / 4);
    EXPECT_GT(Count(image, Band{0.5, 0.65}, SpongeYellow), minimum / 4);

    // Lit, not flat: the pail's side facing the light is clearly brighter than the side turned away.
    int darkest = 255, brightest = 0;
    for (int y = static_cast<int>(kPropsBand.top * kHeight); y < static_cast<int>(kPropsBand.bottom * kHeight); ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = At(image, x, y);
            if (!PailBlue(c)) continue;
            darkest = std::min(darkest, c.b);
            brightest = std::max(brightest, c.b);
        }
    }
    EXPECT_GT(brightest - darkest, 25) << "darkest blue " << darkest << ", brightest " << brightest;

    EXPECT_GT(Count(image, kTitleBand, TitleAmber), kWidth * kHeight / 1000) << "the title is drawn over the 3D pass";
    EXPECT_EQ(Count(image, kTitleBand, PailBlue), 0) << "no prop shows through the title panel";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(StartScreenBackdropScenarioTest, TheBackdropMovesGentlyWhileTheTitleHoldsStill) {
    const Engine::ImageData first = Render();
    for (int i = 0; i < 60; ++i) app->Frame();
    const Engine::ImageData second = Render();
    ASSERT_EQ(first.rgba.size(), second.rgba.size());

    int moved = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb a = At(first, x, y), b = At(second, x, y);
            moved += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
        }
    }
    // Something moved, but a small part of the screen: a sway, not a scene change.
    EXPECT_GT(moved, 100);
    EXPECT_LT(moved, kWidth * kHeight / 20);
    EXPECT_EQ(Count(first, kTitleBand, TitleAmber), Count(second, kTitleBand, TitleAmber));
}

}  // namespace
}  // namespace Tests::StartScreenBackdrop
