/*
 * Checks the components that turn a quad into a paintable stain surface, without drawing any
 * strokes. The fixture builds an inactive quad; a test adds components, fills in their fields and
 * only then activates it, so setup sees finished values. One group raycasts against the generated
 * mesh collider and compares texture coordinates. The other reads back the renderer's material and
 * the stain's starting progress or target, which depend on the alpha of the authored textures.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/LogCapture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "minigames/painting/BloodStain.h"
#include "minigames/painting/MaskableStain.h"
#include "minigames/painting/StainMaterial.h"
#include "minigames/painting/SurfaceMeshCollider.h"
#include "minigames/painting/TextureDrawer.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

// Quad puts its object on this layer and the raycasts are masked to it, so the two must agree or
// every cast misses.
constexpr int kPaintable = 11;

// The two components content dresses a stain surface with: its collider and its material.
class StainSurfaceTest : public Tests::PhysicsFixture {
protected:
    // An inactive quad 2 wide and 3 high at the origin, facing -Z, on the paintable layer.
    Engine::GameObject& Quad(const char* name) {
        Engine::GameObject& object = Create(name);
        object.SetActive(false);
        object.SetLayer(kPaintable);
        // The scale gives half extents of 1 and 1.5, so a world point maps to u = x / 2 + 0.5 and
        // v = y / 3 + 0.5. For example (0.5, -0.75) gives (0.75, 0.25).
        object.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
        object.AddComponent<Engine::MeshFilter>().SetPrimitive(Engine::PrimitiveType::Quad);
        object.AddComponent<Engine::MeshRenderer>();
        return object;
    }
};

TEST_F(StainSurfaceTest, TheColliderFollowsTheMeshAndReportsTheTextureCoordinateUnderAHit) {
    Engine::GameObject& quad = Quad("Pane");
    quad.AddComponent<Game::SurfaceMeshCollider>();
    quad.SetActive(true);
    // The collider must already exist once activation returns, before any frame has run.
    ASSERT_NE(quad.GetComponent<Engine::MeshCollider>(), nullptr);
    Frames(1);

    struct Case {
        Engine::Vector3 world;
        Engine::Vector2 uv;
    };
    // uv (0, 0) is the quad's bottom-left as the camera in front of it sees it.
    for (const Case& c : {Case{{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}}, Case{{0.5f, -0.75f, 0.0f}, {0.75f, 0.25f}},
                          Case{{-0.9f, 1.2f, 0.0f}, {0.05f, 0.9f}}}) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        Engine::RaycastHit hit;
        // The ray starts one unit in front of the quad and may travel two, so it meets the plane
        // halfway along its length.
        ASSERT_TRUE(Engine::Physics::Raycast(Engine::Ray(c.world + Engine::Vector3(0, 0, -1), {0, 0, 1}), 2.0f,
                                             Engine::LayerMask::Of(kPaintable), hit));
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
    }
    // x = 1.2 lies beyond the half width of 1, while the ray is otherwise like the ones that hit.
    Engine::RaycastHit miss;
    EXPECT_FALSE(Engine::Physics::Raycast(Engine::Ray({1.2f, 0, -1}, {0, 0, 1}), 2.0f, Engine::LayerMask::Of(kPaintable),
                                          miss))
        << "past the quad's edge there is nothing to paint";
}

TEST_F(StainSurfaceTest, WithoutAMeshThereIsNoColliderAndTheErrorNamesTheObject) {
    // Capture starts before the component is added, because the object is already active and the
    // error is expected from AddComponent itself, with no frame in between.
    Engine::LogCapture log;
    Engine::GameObject& bare = Create("Bare");
    bare.AddComponent<Game::SurfaceMeshCollider>();
    EXPECT_EQ(bare.GetComponent<Engine::MeshCollider>(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "SurfaceMeshCollider on 'Bare'"));
}

TEST_F(StainSurfaceTest, TheMaterialCarriesTheLooksAndItsSurfaceAlphaSaysWhereTheDirtIs) {
    Engine::GameObject& quad = Quad("Floor");
    auto& look = quad.AddComponent<Game::StainMaterial>();
    look.surfaceColor = Engine::Color(0.9f, 0.8f, 0.7f, 1.0f);
    look.stainColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    // White all over; opaque (dirt) on the left half only.
    look.surfaceTexture = std::make_shared<Engine::Texture2D>(8, 8, Engine::Color32(255, 255, 255, 0));
    // Columns 0 to 3 of 8 become opaque, 32 of 64 pixels. The colour is white on both halves, so
    // only alpha can tell dirt from clear surface.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) look.surfaceTexture->SetPixel(x, y, Engine::Color32(255, 255, 255, 255));
    look.stainTexture = std::make_shared<Engine::Texture2D>(8, 8, Engine::Color32(150, 12, 18, 255));
    // The drawer takes its mask from the renderer's main texture, so the material component goes
    // on ahead of the drawer and the stain.
    quad.AddComponent<Game::TextureDrawer>();
    auto& stain = quad.AddComponent<Game::BloodStain>();
    stain.m_meshRenderer = quad.GetComponent<Engine::MeshRenderer>();
    quad.SetActive(true);

    const std::shared_ptr<Engine::Material> material = quad.GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color(), look.surfaceColor);
    EXPECT_EQ(material->mainTexture(), look.surfaceTexture);
    EXPECT_EQ(material->GetTexture(Game::StainMaterial::kStainTexture), look.stainTexture);
    EXPECT_EQ(material->GetColor(Game::StainMaterial::kStainColor), look.stainColor);
    EXPECT_FALSE(material->HasProperty(Game::MaskableStain::kMaskTexture)) << "no mask authored, none set";
    EXPECT_FLOAT_EQ(stain.Progress(), 0.5f) << "the clear half counts as clean from the start";
}

TEST_F(StainSurfaceTest, AMaskableStainAfterTheMaterialCountsItsTargetFromTheAuthoredMask) {
    Engine::GameObject& quad = Quad("Window");
    auto& look = quad.AddComponent<Game::StainMaterial>();
    // The surface is opaque on all 100 pixels, so a target of 36 can only come from the mask.
    look.surfaceTexture = std::make_shared<Engine::Texture2D>(10, 10, Engine::Color32(255, 255, 255, 255));
    look.maskTexture = std::make_shared<Engine::Texture2D>(10, 10, Engine::Color32(0, 0, 0, 0));
    // Rows and columns 2 to 7 are opaque, 6 x 6 = 36 pixels, leaving a transparent border two
    // pixels wide.
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) look.maskTexture->SetPixel(x, y, Engine::Color32(255, 255, 255, 255));
    quad.AddComponent<Game::TextureDrawer>();
    auto& stain = quad.AddComponent<Game::MaskableStain>();
    stain.m_meshRenderer = quad.GetComponent<Engine::MeshRenderer>();
    quad.SetActive(true);

    EXPECT_EQ(stain.TargetPixels(), 36) << "the pane inside the mask's border";
    EXPECT_EQ(stain.Progress(), 0.0f);
}

}  // namespace
