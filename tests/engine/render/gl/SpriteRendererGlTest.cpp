/*
 * Draws a tinted, half clear sprite into a 32 by 32 offscreen image and reads single pixels back
 * to check tint and blending. SetUp builds the camera and the sprite, Render draws the scene, and
 * Rgb reads from the fixture's image, so Render has to come before Rgb.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/OffscreenGlFixture.h"

namespace {

constexpr int kSide = 32;

// A camera at the origin looking along +Z at a blue background, and a sprite filling its view: the
// sprite's left half opaque white, its right half clear.
class SpriteRendererGlTest : public Tests::OffscreenGlFixture {
protected:
    SpriteRendererGlTest() : OffscreenGlFixture(kSide, kSide, "Sprites") {}

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        // A skip inside the base SetUp returns only from the base, so this override has to leave
        // too.
        if (IsSkipped()) return;
        AddMainCamera(Engine::Color(0, 0, 1, 1)).SetFieldOfView(60.0f);
        Engine::GameObject& object = scene->CreateGameObject("Sprite");
        // The object stays inactive until the sprite has its picture and tint.
        object.SetActive(false);
        object.transform().SetPosition({0, 0, 5});
        // At distance 5 a 60 degree field is 2 * 5 * tan(30°), about 5.77 units high, and just as
        // wide because the image is square.
        const float side = 2.0f * 5.0f * std::tan(30.0f * 3.14159265f / 180.0f);
        object.transform().SetLocalScale({side, side, 1});
        auto texture = std::make_shared<Engine::Texture2D>(2, 1, Engine::Color32(255, 255, 255, 255));
        texture->SetPixel(1, 0, Engine::Color32(255, 255, 255, 0));
        sprite = &object.AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(texture);
        sprite->SetColor(Engine::Color(1, 0, 0, 1));
        object.SetActive(true);
    }

    // Red, green and blue of pixel (x, y), y from the bottom.
    Engine::Vector3 Rgb(int x, int y) const {
        // The image stores its top row first, so y is flipped: (4, 16) is in row 15 and starts at
        // (15 * 32 + 4) * 4 = 1936.
        const std::size_t at = (static_cast<std::size_t>(kSide - 1 - y) * kSide + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
    }

    Engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteRendererGlTest, ATintedPictureIsBlendedOverWhatIsBehindIt) {
    const auto* renderer = sprite->gameObject().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << "it brings its own renderer";
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue(), Engine::RenderQueue::Transparent);
    EXPECT_FALSE(renderer->sharedMaterial()->zWrite());

    Render();
    EXPECT_EQ(Rgb(4, 16), Engine::Vector3(255, 0, 0)) << "the opaque half in its tint";
    EXPECT_EQ(Rgb(28, 16), Engine::Vector3(0, 0, 255)) << "the clear half shows the background";

    sprite->SetColor(Engine::Color(0, 1, 0, 0.5f));
    Render();
    const Engine::Vector3 half = Rgb(4, 16);
    EXPECT_NEAR(half.x, 0, 2);
    // Half of 255 is 127.5 for the green, and the blue keeps the other half; the tolerance allows
    // for rounding.
    EXPECT_NEAR(half.y, 128, 3) << "half of the green over the blue";
    EXPECT_NEAR(half.z, 128, 3);
}

}  // namespace
