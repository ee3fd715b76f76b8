/*
 * Checks with a real offscreen OpenGL renderer that a requested picture is taken from the next
 * rendered frame and saved as a readable image. A hook at the end of a frame makes the request,
 * and the saved file is then decoded to compare its size and first pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayShotWriter.h"
#include "engine/assets/ImageData.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/render/gl/RenderSystem.h"
#include "support/OffscreenGlFixture.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

// A headless run with an offscreen GL renderer, as the launcher sets one up for autoplay pictures.
TEST(AutoplayShotWriterTest, APictureAskedForDuringAFrameShowsTheNextRenderedFrame) {
    constexpr int kWidth = 64, kHeight = 96;
    std::string error;
    auto offscreen = Engine::OffscreenGlContext::Create(kWidth, kHeight, error);
    if (!offscreen) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>(Tests::HeadlessScreen(kWidth, kHeight)));
    {
        // The inner block ends the systems, the writer and the folder before the shaders are
        // forgotten and before the application they use is destroyed.
        Engine::EngineSystems systems(app, Engine::EngineSystems::Options{true});
        systems.render().SetRenderer(Tests::MakeGlRenderer(), std::move(offscreen));
        Engine::Scene& scene = app.world().CreateScene("Shots");
        Engine::GameObject& eye = scene.CreateGameObject("Camera");
        eye.SetTag(Engine::Camera::kMainCameraTag);
        eye.AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        PrefsTests::TempDir folder;
        Game::AutoplayShotWriter writer(app, systems.render(), nullptr, folder.path().string());

        // Asked at a frame's end, as the bot does; the frame after renders and is written.
        auto ask = app.hooks().frameFinished.Subscribe([&] {
            // The request is made once, when the count is 2, so two frames leave nothing written
            // and the third writes the picture.
            if (app.clock().frameCount() == 2) writer.Request("level1-1-wash-before");
        });
        app.Frame();
        app.Frame();
        EXPECT_EQ(writer.written(), 0);
        app.Frame();
        EXPECT_EQ(writer.written(), 1);

        const std::filesystem::path file = folder.path() / "level1-1-wash-before.png";
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto image = Engine::ImageData::Decode(bytes, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, kWidth);
        EXPECT_EQ(image->height, kHeight);
        // Nothing but the camera is in the scene, so the first pixel must be background.
        EXPECT_GT(image->rgba[0], 200) << "the camera's red background is in the picture";
        EXPECT_LT(image->rgba[1], 50);
        // The callback holds the writer by reference, so it is removed before the writer goes out
        // of scope.
        ask.Dispose();
    }
    Tests::ForgetShaders();
}

}  // namespace
