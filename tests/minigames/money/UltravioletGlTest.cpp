#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "minigames/money/UltravioletItem.h"
#include "minigames/money/UltravioletMaterial.h"
#include "support/OffscreenGlFixture.h"

namespace {

constexpr int kSide = 32;

// A camera at the origin looking along +Z at a white bundle face filling its view, 5 m away, with its
// hidden mark everywhere on the face.
class UltravioletGlTest : public Tests::OffscreenGlFixture {
protected:
    UltravioletGlTest() : OffscreenGlFixture(kSide, kSide, "Ultraviolet") {}

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        if (IsSkipped()) return;
        AddMainCamera(Engine::Color(0, 0, 0, 1)).SetFieldOfView(60.0f);
        auto& sun = scene->CreateGameObject("Sun");
        sun.AddComponent<Engine::DirectionalLight>().SetColor(Engine::Color(1, 1, 1, 1));
        Engine::GameObject& face = AddFullScreenQuad("Face", nullptr, 5.0f);
        face.SetActive(false);
        look = &face.AddComponent<Game::UltravioletMaterial>();
        look->color = Engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
        look->markColor = Engine::Color(1, 1, 0, 1);
        look->glowColor = Engine::Color(1, 1, 1, 0);  // no glow: the mark alone tells lit from unlit
        look->radius = 1.0f;
        look->markTexture = std::make_shared<Engine::Texture2D>(1, 1, Engine::Color32(255, 255, 255, 255));
        face.SetActive(true);
        renderer = face.GetComponent<Engine::MeshRenderer>();
    }

    Engine::Vector3 Rgb(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(kSide - 1 - y) * kSide + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
    }

    Game::UltravioletMaterial* look = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
};

TEST_F(UltravioletGlTest, TheMarkShowsOnlyWithinTheLampsRadius) {
    ASSERT_NE(renderer->sharedMaterial()->shader(), nullptr) << "the ultraviolet shader is registered";
    Render();
    EXPECT_LT(Rgb(4, 16).y, 120) << "not lit yet: no mark anywhere";
    EXPECT_LT(Rgb(28, 16).y, 120);

    // The lamp over the face's left edge (the face spans x from -2.9 to 2.9 at z = 5).
    renderer->sharedMaterial()->SetVector(Game::UltravioletItem::kUltravioletPos, Engine::Vector4(-2.4f, 0, 5, 0));
    Render();
    const Engine::Vector3 lit = Rgb(3, 16);
    EXPECT_GT(lit.x, 230) << "the mark's yellow near the lamp";
    EXPECT_GT(lit.y, 230);
    EXPECT_LT(lit.z, 40);
    EXPECT_LT(Rgb(28, 16).y, 120) << "far from the lamp the face stays plain";
}

}  // namespace
