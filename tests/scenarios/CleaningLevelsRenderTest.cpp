/*
 * Draws the stain-cleaning sub-levels of the first three catalogue entries into a small offscreen
 * image and checks the pixel at each stain's centre. Every sub-level is rendered twice, first with
 * its masks as loaded, then with them filled with zeros. The second picture must match the surface
 * material and differ clearly from the first. PixelAt reads the image left by the latest Render,
 * so colours have to be taken before the next one replaces them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/reflect/ContentError.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "level_play/CameraData.h"
#include "minigames/painting/DrawingLevel.h"
#include "minigames/painting/Stain.h"
#include "minigames/painting/TextureDrawer.h"
#include "support/OffscreenGlFixture.h"
#include "support/ShippedContent.h"

namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 160;
constexpr int kCleaningLevels = 3;
// The game camera's field of view on a portrait screen (its CameraScale sets it from the width).
constexpr float kGameFieldOfView = 96.0f;

struct Rgb {
    int r, g, b;
};

// Sums the three channel differences. For (200,100,50) and (203,98,54) that is 3 + 2 + 4 = 9, just
// inside the limit used for a wiped stain.
int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Each shipped cleaning sub-level drawn offscreen from its own camera view: where a stain's middle shows,
// the stain's colour before cleaning, and the surface's own colour once its mask is wiped.
class CleaningLevelsRenderTest : public Tests::OffscreenGlFixture {
protected:
    CleaningLevelsRenderTest() : OffscreenGlFixture(kWidth, kHeight, "Cleaning") {}

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        // A skip raised in the base SetUp leaves only that function, so it has to be asked for
        // here before app is used.
        if (IsSkipped()) return;
        systems = std::make_unique<Engine::EngineSystems>(*app, Engine::EngineSystems::Options{true});
        content = std::make_unique<Tests::ShippedContent>(Tests::ShippedContent::Errors::Tolerated);
        ASSERT_TRUE(content->openErrors().empty()) << content->openErrors().ToString();
    }
    void TearDown() override {
        // googletest runs TearDown after a skipped SetUp too, hence the null check. The context is
        // made current first so that any GL objects freed by the resets belong to it.
        if (context) context->MakeCurrent();
        content.reset();
        systems.reset();
        OffscreenGlFixture::TearDown();
    }

    Rgb PixelAt(const Engine::Vector3& world, const Engine::Camera& camera) const {
        const Engine::Vector3 p = camera.WorldToScreenPoint(world);
        const int x = static_cast<int>(p.x);
        const int y = kHeight - 1 - static_cast<int>(p.y);  // the image's top row comes first
        // Four bytes per pixel. Screen point (45, 80) gives y = 79 and offset (79 * 90 + 45) * 4 =
        // 28620. The index is not checked, so the point must project inside the image.
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
    }

    // The stain shader's wiped colour: the surface colour times its main texture, unlit.
    static Rgb SurfaceColour(const Engine::Material& material) {
        const Engine::Color tint = material.color();
        const std::shared_ptr<Engine::Texture2D> texture = material.mainTexture();
        // Without a texture, a white texel leaves the tint alone. Adding 0.5 before the cast
        // rounds to nearest: a tint of 0.5 on 255 gives 127.5, which becomes 128.
        const Engine::Color32 texel = texture ? texture->GetPixel(texture->width() / 2, texture->height() / 2)
                                              : Engine::Color32(255, 255, 255, 255);
        return {static_cast<int>(tint.r * texel.r + 0.5f), static_cast<int>(tint.g * texel.g + 0.5f),
                static_cast<int>(tint.b * texel.b + 0.5f)};
    }

    std::unique_ptr<Engine::EngineSystems> systems;
    std::unique_ptr<Tests::ShippedContent> content;
};

TEST_F(CleaningLevelsRenderTest, EveryStainShowsOnScreenUntilWipedAndThenShowsItsSurface) {
    Engine::LogCapture log;
    auto catalogue = content->Load<Game::LevelsConfig>("Configs/Levels/TestLevels");
    auto levelAssets = content->Load<Game::LevelsConfigAddressable>("Configs/Levels/TestLevelAssets");
    Engine::Camera& camera = AddMainCamera(Engine::Color(0.75f, 0.85f, 0.92f, 1.0f));
    camera.SetFieldOfView(kGameFieldOfView);
    for (int index = 0; index < kCleaningLevels; ++index) {
        for (const auto& subLevel : catalogue->GetLevelConfig(index).SubLevels) {
            SCOPED_TRACE(subLevel.SubLevelId);
            Engine::GameObject& root = content->Instantiate(levelAssets->GetLevel(subLevel.SubLevelId).guid(), *scene);
            auto* level = root.GetComponent<Game::DrawingLevel>();
            ASSERT_TRUE(level && level->m_cameraData);
            camera.transform().SetPosition(level->m_cameraData->TargetPosition());
            camera.transform().SetEulerAngles(level->m_cameraData->TargetEulerAngle());
            app->Frame();

            Render();
            std::vector<Rgb> dirty;
            // Kept in the order of m_stains, because the checks below pair dirty[i] with
            // m_stains[i].
            for (const auto& stain : level->m_stains) dirty.push_back(PixelAt(stain->transform().position(), camera));
            for (const auto& stain : level->m_stains) {
                // Stains under the same drawer share a mask, which is then filled more than once
                // with the same result.
                stain->GetComponentInParent<Game::TextureDrawer>()->alphaTexture()->Fill(Engine::Color32(0, 0, 0, 0));
            }
            Render();
            for (std::size_t i = 0; i < level->m_stains.size(); ++i) {
                Game::Stain& stain = *level->m_stains[i];
                SCOPED_TRACE(stain.gameObject().name());
                const Rgb clean = PixelAt(stain.transform().position(), camera);
                const Rgb surface = SurfaceColour(*stain.m_meshRenderer->sharedMaterial());
                // Both limits apply to the channel sum: 9 lets each channel be off by 3, while 60
                // needs a change such as 20 in each.
                EXPECT_LE(Distance(clean, surface), 9) << "wiped, the surface shows: " << clean.r << "," << clean.g
                                                       << "," << clean.b << " for " << surface.r << "," << surface.g
                                                       << "," << surface.b;
                EXPECT_GE(Distance(dirty[i], clean), 60) << "the stain showed there before: " << dirty[i].r << ","
                                                         << dirty[i].g << "," << dirty[i].b;
            }
            Engine::Destroy(root);
            app->Frame();
        }
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
