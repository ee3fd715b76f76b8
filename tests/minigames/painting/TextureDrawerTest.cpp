#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PaintableTexture.h"
#include "minigames/painting/TextureDrawer.h"
#include "minigames/painting/TextureExtensions.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/minigames/painting/PaintingTestScene.h"

namespace {

using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;

const Color32 kOpaque(220, 30, 30, 255);

// A 2 x 2 quad at z = 5 in the XY plane, UV (0, 0) at its bottom-left, with a 64 x 64 opaque mask.
class TextureDrawerTest : public Tests::PhysicsFixture {
protected:
    void SetUp() override {
        Engine::GameObject& object = Tests::StainObject(*scene, "Floor", Tests::SolidTexture(64, kOpaque));
        object.transform().SetPosition({0, 0, 5});
        // Positions from -1 to 1 map to UV 0 to 1, so a local point (x, y) has u = (x + 1) / 2 and
        // v = (y + 1) / 2.
        object.AddComponent<Engine::MeshCollider>().SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                                            {0, 1, 2, 0, 2, 3}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        drawer = &object.AddComponent<Game::TextureDrawer>();
        object.SetActive(true);
        // Read after activation, since the drawer sets up its mask then. A test that switches the
        // object off and on again has to ask the drawer for the mask anew.
        mask = drawer->alphaTexture();
    }

    Color32 MaskAt(Vector2 uv) const {
        // The cast drops the fraction: on the 64 x 64 mask, (0.75, 0.625) reads pixel (48, 40).
        // Coordinates must stay below 1, because 1.0 would give index 64, one past the last pixel.
        return mask->GetPixel(static_cast<int>(uv.x * mask->width()), static_cast<int>(uv.y * mask->height()));
    }
    bool CleanAt(Vector2 uv) const { return Game::TextureExtensions::IsTransparent(MaskAt(uv).r); }

    Game::TextureDrawer* drawer = nullptr;
    Engine::PaintableTexture* mask = nullptr;
};

TEST_F(TextureDrawerTest, InitialisesTheMaskFromTheRenderersMainTextureAndBindsItAsAlphaMap) {
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width(), 64);
    EXPECT_EQ(mask->GetPixel(3, 60), Color32(220, 30, 30, 255));
    EXPECT_EQ(Game::TextureExtensions::GetTransparentPixels(*mask), 0);
    auto* renderer = drawer->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer->material()->GetTexture(Game::TextureDrawer::kAlphaMap), mask->texture());
    EXPECT_EQ(drawer->initializationMaterial()->mainTexture(), renderer->sharedMaterial()->mainTexture());
    EXPECT_EQ(drawer->initializationColor(), Color32(0, 0, 0, 255));
    Frames(2);
    EXPECT_EQ(Game::TextureExtensions::GetTransparentPixels(*mask), 0) << "no brush is down yet";
}

TEST_F(TextureDrawerTest, StampsWhereARayCastHitTheSurface) {
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(Engine::Ray({0.5f, 0.25f, 0}, {0, 0, 1}), hit));
    ASSERT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    ASSERT_NEAR(hit.textureCoord.y, 0.625f, 1e-4f);
    auto* target = hit.collider->GetComponentInParent<Game::TextureDrawer>();
    ASSERT_EQ(target, drawer);

    auto brush = Tests::RoundBrush(0.4f);  // a tenth of the mask's width across
    brush->brushRotation = 30.0f;
    target->DrawTexture(hit.textureCoord, brush);
    // Nothing is painted until the mask's update step.
    EXPECT_FALSE(CleanAt({0.75f, 0.625f}));

    Frames(1);
    EXPECT_TRUE(CleanAt({0.75f, 0.625f}));
    EXPECT_EQ(MaskAt({0.75f, 0.625f}).a, 0);  // the stain shader's visibility goes too
    EXPECT_FALSE(CleanAt({0.75f + 0.1f, 0.625f}));
    EXPECT_FALSE(CleanAt({0.2f, 0.2f}));
    const int cleaned = Game::TextureExtensions::GetTransparentPixels(*mask);
    EXPECT_GT(cleaned, 10);
    EXPECT_LT(cleaned, 60);
}

TEST_F(TextureDrawerTest, TheStampTakesTheBrushsSizeAndAngle) {
    // A bar four times as wide as it is tall: lying flat it wipes along u, turned a quarter along v.
    auto bar = std::make_shared<Game::BrushData>();
    bar->brushTexture = std::make_shared<Engine::Texture2D>(32, 8, Color32(255, 255, 255, 255));
    bar->brushSize = 2.0f;  // half the mask's width: 32 x 8 mask pixels
    const struct {
        float rotation;
        Vector2 alongBar, acrossBar;
    } cases[] = {{0.0f, {0.7f, 0.5f}, {0.5f, 0.7f}}, {90.0f, {0.5f, 0.7f}, {0.7f, 0.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        drawer->InitializeAlphaTexture();
        bar->brushRotation = c.rotation;
        drawer->DrawTexture({0.5f, 0.5f}, bar);
        Frames(1);
        EXPECT_TRUE(CleanAt({0.5f, 0.5f}));
        EXPECT_TRUE(CleanAt(c.alongBar));
        EXPECT_FALSE(CleanAt(c.acrossBar));
        EXPECT_NEAR(Game::TextureExtensions::GetTransparentPixels(*mask), 32 * 8, 32);
    }
    // No brush data: the brush is down, but at no size, so it wipes nothing.
    drawer->InitializeAlphaTexture();
    drawer->DrawTexture({0.5f, 0.5f}, nullptr);
    Frames(1);
    EXPECT_EQ(Game::TextureExtensions::GetTransparentPixels(*mask), 0);
}

TEST_F(TextureDrawerTest, KeepsStampingTheLastPointUntilTheBrushMoves) {
    drawer->DrawTexture({0.25f, 0.25f}, Tests::RoundBrush(0.4f));
    Frames(1);
    ASSERT_TRUE(CleanAt({0.25f, 0.25f}));

    // The stain comes back (as if painted over); with no new DrawTexture the held brush wipes it again.
    mask->Fill(kOpaque);
    ASSERT_FALSE(CleanAt({0.25f, 0.25f}));
    Frames(1);
    EXPECT_TRUE(CleanAt({0.25f, 0.25f}));

    // Moving the brush moves the stamp; the old point is left alone from then on.
    drawer->DrawTexture({0.75f, 0.75f}, Tests::RoundBrush(0.4f));
    mask->Fill(kOpaque);
    Frames(2);
    EXPECT_TRUE(CleanAt({0.75f, 0.75f}));
    EXPECT_FALSE(CleanAt({0.25f, 0.25f}));

    // Re-enabling the drawer starts a fresh mask with no brush on it.
    drawer->gameObject().SetActive(false);
    drawer->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(Game::TextureExtensions::GetTransparentPixels(*drawer->alphaTexture()), 0);
}

TEST_F(TextureDrawerTest, WipingCleanClearsTheStreaksLeftAndTheCountsFollow) {
    drawer->DrawTexture({0.25f, 0.25f}, Tests::RoundBrush(0.4f));
    Frames(1);
    // The mask has to be partly clean here, with between 0 and 4096 pixels cleaned, or WipeClean
    // would have nothing left to prove.
    ASSERT_GT(Game::TextureExtensions::GetTransparentPixels(*mask), 0);
    ASSERT_LT(Game::TextureExtensions::GetTransparentPixels(*mask), 64 * 64);

    drawer->WipeClean();
    EXPECT_EQ(Game::TextureExtensions::GetTransparentPixels(*mask), 64 * 64);
    EXPECT_EQ(MaskAt({0.9f, 0.9f}), Color32(0, 0, 0, 0)) << "the stain shader shows the surface everywhere";
    Frames(2);
    EXPECT_EQ(Game::TextureExtensions::GetTransparentPixels(*mask), 64 * 64) << "the held brush changes nothing";
}

TEST_F(TextureDrawerTest, MaskOfARendererWithoutMainTextureIsOpaqueBlackAndFullyClean) {
    Engine::GameObject& object = Tests::StainObject(*scene, "Bare", nullptr);
    auto& bare = object.AddComponent<Game::TextureDrawer>();
    object.SetActive(true);
    ASSERT_NE(bare.alphaTexture(), nullptr);
    EXPECT_EQ(bare.alphaTexture()->width(), Game::TextureDrawer::kDefaultMaskSize);
    // Red 0 makes each pixel count as cleaned although alpha is 255, which is why the whole
    // default-size mask is expected in the count below.
    EXPECT_EQ(bare.alphaTexture()->GetPixel(0, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(Game::TextureExtensions::GetTransparentPixels(*bare.alphaTexture()),
              Game::TextureDrawer::kDefaultMaskSize * Game::TextureDrawer::kDefaultMaskSize);
}

}  // namespace
