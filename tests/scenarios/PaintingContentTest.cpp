/*
 * Runs the shipped brushes and stain textures through the real drawer and stain classes, so that
 * content which cannot be scrubbed clean fails here. The stain tests add a drawer and a stain to
 * an object and set the renderer and any mask before SetActive(true), so that these are in place
 * when the stain becomes active. They check the starting progress, sweep a brush over the mask and
 * expect a progress of exactly 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ImageData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "minigames/painting/BloodStain.h"
#include "minigames/painting/BrushData.h"
#include "minigames/painting/MaskableStain.h"
#include "minigames/painting/TextureDrawer.h"
#include "minigames/painting/TextureExtensions.h"
#include "support/EngineFixture.h"
#include "support/ShippedContent.h"
#include "tests/minigames/painting/PaintingTestScene.h"

namespace {

// The shipped brushes and stain textures, scrubbed until clean.
class PaintingContentTest : public Tests::EngineFixture {
protected:
    // The content member is built before this body runs, so its opening errors can be read here.
    // They are reported for every test of the fixture.
    PaintingContentTest() { EXPECT_TRUE(content.openErrors().empty()) << content.openErrors().ToString(); }

    template <class T>
    std::shared_ptr<T> Load(const std::string& address) {
        return content.Load<T>(address);
    }

    std::shared_ptr<Engine::Texture2D> Texture(const std::string& address) {
        return std::make_shared<Engine::Texture2D>(Engine::Texture2D::FromImage(*Load<Engine::ImageData>(address)));
    }

    // Sweeps the brush over the whole mask in rows half a stamp apart, one update step per point.
    static void Sweep(Game::TextureDrawer& drawer, const std::shared_ptr<Game::BrushData>& brush) {
        // Neighbouring stamps lie 0.4 of a stamp width apart, so they overlap: a stamp a quarter
        // of the mask wide moves on by 0.1. The loops run one step past 1 so that the far edges
        // are covered too. The brush size must be above 0, or the loops would never end.
        const float step = brush->brushSize * Game::TextureDrawer::kMaskWidthPerBrushSize * 0.4f;
        for (float v = 0.0f; v <= 1.0f + step; v += step) {
            for (float u = 0.0f; u <= 1.0f + step; u += step) {
                drawer.DrawTexture({u, v}, brush);
                drawer.UpdateAlphaTexture();
            }
        }
    }

    Tests::ShippedContent content{Tests::ShippedContent::Errors::Fail};
};

TEST_F(PaintingContentTest, EveryBrushHasAStampShape) {
    for (const char* address : {"Painting/MopBrush", "Painting/ScrubBrush", "Painting/SprayBrush"}) {
        // Adds the brush's address to any failure message from this round of the loop.
        SCOPED_TRACE(address);
        auto brush = Load<Game::BrushData>(address);
        ASSERT_NE(brush->brushTexture, nullptr);
        EXPECT_FALSE(brush->Shape().empty());
        EXPECT_GT(brush->brushSize, 0.0f);
        EXPECT_LE(brush->brushSize, 3.0f);
    }
}

TEST_F(PaintingContentTest, TheBloodSplatStartsDirtAndTheMopWipesItClean) {
    auto splat = Texture("Painting/StainBlood");
    Engine::GameObject& object = Tests::StainObject(*scene, "Blood", splat);
    auto& drawer = object.AddComponent<Game::TextureDrawer>();
    auto& stain = object.AddComponent<Game::BloodStain>();
    stain.m_meshRenderer = object.GetComponent<Engine::MeshRenderer>();
    object.SetActive(true);

    // Progress counts the floor that is clean from the start, so an untouched splat begins between
    // the two bounds and not at 0.
    const float start = stain.Progress();
    EXPECT_GT(start, 0.3f) << "the floor around the splat is clean already";
    EXPECT_LT(start, 0.9f) << "the splat itself is dirt";
    Sweep(drawer, Load<Game::BrushData>("Painting/MopBrush"));
    EXPECT_EQ(stain.CheckCompletion(), 1.0f);
    EXPECT_TRUE(stain.IsCompleted());
}

TEST_F(PaintingContentTest, TheWindowPaneCountsOnlyTheGlassInsideItsFrame) {
    Engine::GameObject& object = Tests::StainObject(*scene, "Window", Texture("Painting/StainGrime"));
    auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    auto paneMask = Texture("Painting/WindowPaneMask");
    renderer->material()->SetTexture(Game::MaskableStain::kMaskTexture, paneMask);
    auto& drawer = object.AddComponent<Game::TextureDrawer>();
    auto& stain = object.AddComponent<Game::MaskableStain>();
    stain.m_meshRenderer = renderer;
    // Completion would need only 0.9, but the test asks for the full 1 after the sweep.
    stain.m_targetProgress = 0.9f;
    object.SetActive(true);

    EXPECT_EQ(stain.TargetPixels(), Game::TextureExtensions::GetOpaquePixels(*paneMask));
    // Fewer target pixels than the whole mask proves that the frame really is left out of the
    // count.
    EXPECT_LT(stain.TargetPixels(), paneMask->width() * paneMask->height());
    EXPECT_EQ(stain.Progress(), 0.0f) << "grime everywhere";
    Sweep(drawer, Load<Game::BrushData>("Painting/ScrubBrush"));
    EXPECT_EQ(stain.Progress(), 1.0f);
}

}  // namespace
