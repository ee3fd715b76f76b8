#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/render/Texture2D.h"
#include "minigames/lighting/VignetteRenderer.h"
#include "support/OffscreenGlFixture.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 64;

// A portrait 48 x 64 offscreen target cleared to mid grey, with a vignette on the camera.
class VignetteGlTest : public Tests::OffscreenGlFixture {
protected:
    VignetteGlTest() : OffscreenGlFixture(kWidth, kHeight, "Vignette") {}

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        if (IsSkipped()) return;
        Engine::GameObject& object = scene->CreateGameObject("Camera");
        object.SetActive(false);
        object.SetTag(Engine::Camera::kMainCameraTag);
        object.AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        vignette = &object.AddComponent<Game::VignetteRenderer>();
        // Opaque black at the screen's edge fading to nothing at the inner rim.
        auto gradient = std::make_shared<Engine::Texture2D>(2, 1, Engine::Color32(0, 0, 0, 255));
        gradient->SetPixel(1, 0, Engine::Color32(0, 0, 0, 0));
        vignette->texture = gradient;
        vignette->tint = Engine::Color(1, 1, 1, 1);
        vignette->width = 0.5f;
        object.SetActive(true);
    }

    int Grey(int x, int y) const {
        return image.rgba[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4];
    }

    Game::VignetteRenderer* vignette = nullptr;
};

TEST_F(VignetteGlTest, DarkensTheEdgesEquallyOnBothAxesAndLeavesTheMiddle) {
    Render();
    EXPECT_NEAR(Grey(24, 32), 128, 2) << "the middle is untouched";
    EXPECT_LT(Grey(0, 32), 40) << "left edge";
    EXPECT_LT(Grey(24, 0), 40) << "bottom edge";
    // The band is a quarter of the width (half of the half) thick on both axes: 12 pixels.
    EXPECT_NEAR(Grey(13, 32), 128, 2) << "just inside the band on x";
    EXPECT_NEAR(Grey(24, 13), 128, 2) << "just inside the band on y";
    EXPECT_NEAR(Grey(6, 32), Grey(24, 6), 12) << "same darkness at the same distance from either edge";

    vignette->SetTransparency(0.0f);
    Render();
    EXPECT_NEAR(Grey(0, 32), 128, 2) << "hidden";
    vignette->SetTransparency(0.5f);
    Render();
    EXPECT_GT(Grey(0, 32), 40);
    EXPECT_LT(Grey(0, 32), 110);
}

}  // namespace
