#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/OffscreenGlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "support/EngineFixture.h"

using Engine::BlendFactor;
using Engine::Color;
using Engine::Color32;
using Engine::Material;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;

namespace {

constexpr int kSize = 64;

struct Rgba {
    int r, g, b, a;
};

void ExpectColor(const Rgba& got, const Rgba& want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

}  // namespace

// Renders small scenes into a 64 x 64 offscreen framebuffer and reads the pixels back. The camera
// sits at the origin looking along +Z.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context = Engine::OffscreenGlContext::Create(kSize, kSize, error);
        if (!context) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
        Engine::HeadlessPlatform::Options options;
        options.screenWidth = kSize;
        options.screenHeight = kSize;
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::HeadlessPlatform>(options));
        scene = &app->world().CreateScene("Render");
        Engine::BuiltinShaders::Register();
        Engine::GlRenderer::Options rendererOptions;
        rendererOptions.contentDir = ODDJOBS_CONTENT_DIR;
        renderer = std::make_unique<Engine::GlRenderer>(rendererOptions);

        auto& cameraObject = scene->CreateGameObject("Camera");
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    }

    void TearDown() override {
        if (context) context->MakeCurrent();
        renderer.reset();
        app.reset();
        context.reset();
        Shader::UnregisterAll();
        Shader::globals().Clear();
    }

    std::shared_ptr<Material> MakeMaterial(const char* shader, const Color& color) {
        auto material = std::make_shared<Material>(Shader::Find(shader));
        material->SetColor(color);
        return material;
    }

    Engine::GameObject& Add(const char* name, Engine::PrimitiveType type, std::shared_ptr<Material> material,
                            const Vector3& position, const Vector3& scale = Vector3(1.0f)) {
        auto& go = scene->CreateGameObject(name);
        go.AddComponent<Engine::MeshFilter>().SetPrimitive(type);
        go.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::move(material));
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        return go;
    }

    // A quad at distance z that exactly fills the view (60 degree field of view, square target).
    Engine::GameObject& AddFullScreenQuad(const char* name, std::shared_ptr<Material> material, float z) {
        const float side = 2.0f * z * std::tan(30.0f * 3.14159265f / 180.0f);
        return Add(name, Engine::PrimitiveType::Quad, std::move(material), Vector3(0, 0, z), Vector3(side, side, 1));
    }

    void Render() {
        context->MakeCurrent();
        renderer->Render(app->world(), kSize, kSize);
        image = context->ReadPixels();
    }

    // (x, y) from the top-left, as in the read-back image.
    Rgba Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    }
    Rgba Centre() const { return Pixel(kSize / 2, kSize / 2); }

    std::unique_ptr<Engine::OffscreenGlContext> context;
    std::unique_ptr<Engine::Application> app;
    Engine::Scene* scene = nullptr;
    std::unique_ptr<Engine::GlRenderer> renderer;
    Engine::Camera* camera = nullptr;
    Engine::ImageData image;
};

TEST_F(GlRendererTest, ACubeInFrontCoversTheCentreAndTheClearColourFillsTheCorners) {
    Add("Cube", Engine::PrimitiveType::Cube, MakeMaterial(Engine::BuiltinShaders::kUnlit, Color(0, 1, 0, 1)),
        Vector3(0, 0, 3));
    Render();
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    ExpectColor(Centre(), {0, 255, 0, 255}, 1, "centre");
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
        ExpectColor(Pixel(x, y), {51, 102, 153, 255}, 1, "corner");
    }
    EXPECT_EQ(renderer->lastFrame().cameras, 1);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer->lastFrame().meshUploads, 1);

    // Nothing changed: the mesh stays on the GPU. Moving the cube out of view leaves only the clear.
    Render();
    EXPECT_EQ(renderer->lastFrame().meshUploads, 0);
    scene->root(1).transform().SetPosition(Vector3(0, 0, -3));
    Render();
    ExpectColor(Centre(), {51, 102, 153, 255}, 1, "centre behind the camera");
}

TEST_F(GlRendererTest, LitSurfacesFacingTheLightAreBrighterThanAmbientOnly) {
    Add("Cube", Engine::PrimitiveType::Cube, MakeMaterial(Engine::BuiltinShaders::kLit, Color(0.5f, 0.5f, 0.5f, 1)),
        Vector3(0, 0, 3));
    Shader::SetGlobalColor("_AmbientColor", Color(0.25f, 0.25f, 0.25f, 1));
    Shader::SetGlobalColor("_LightColor", Color(1, 1, 1, 1));
    // Light travelling away from the camera hits the face the camera sees head on.
    Shader::SetGlobalVector("_LightDirection", Vector4(0, 0, 1, 0));
    Render();
    ExpectColor(Centre(), {159, 159, 159, 255}, 2, "lit face");  // 0.5 * (0.25 + 1)
    Shader::SetGlobalVector("_LightDirection", Vector4(0, 0, -1, 0));
    Render();
    ExpectColor(Centre(), {32, 32, 32, 255}, 2, "face turned from the light");  // 0.5 * 0.25
}

TEST_F(GlRendererTest, HalfTransparentRedOverBlueGivesPurpleWhateverTheSceneOrder) {
    // The transparent quad comes first in the scene: the queue still draws the opaque one before it.
    auto red = MakeMaterial(Engine::BuiltinShaders::kUnlit, Color(1, 0, 0, 0.5f));
    red->SetRenderQueue(Engine::RenderQueue::Transparent);
    red->SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    red->SetZWrite(false);
    AddFullScreenQuad("Red", red, 3.0f);
    AddFullScreenQuad("Blue", MakeMaterial(Engine::BuiltinShaders::kUnlit, Color(0, 0, 1, 1)), 5.0f);
    Render();
    ExpectColor(Centre(), {128, 0, 127, 255}, 3, "blended");

    // Without blending the red quad simply covers the blue one.
    red->SetBlend(BlendFactor::One, BlendFactor::Zero);
    Render();
    ExpectColor(Centre(), {255, 0, 0, 255}, 1, "opaque red");
}

TEST_F(GlRendererTest, BackFacesAreCulledUnlessTheMaterialTurnsCullingOff) {
    struct Case {
        float yaw;
        Engine::CullMode cull;
        bool visible;
    };
    const Case cases[] = {
        {0.0f, Engine::CullMode::Back, true},   {180.0f, Engine::CullMode::Back, false},
        {180.0f, Engine::CullMode::Off, true},  {0.0f, Engine::CullMode::Front, false},
        {180.0f, Engine::CullMode::Front, true},
    };
    auto material = MakeMaterial(Engine::BuiltinShaders::kUnlit, Color(1, 1, 0, 1));
    auto& quad = Add("Quad", Engine::PrimitiveType::Quad, material, Vector3(0, 0, 2));
    for (const Case& c : cases) {
        quad.transform().SetEulerAngles(Vector3(0, c.yaw, 0));
        material->SetCullMode(c.cull);
        Render();
        const std::string where = "yaw " + std::to_string(c.yaw) + " cull " + std::to_string(static_cast<int>(c.cull));
        ExpectColor(Centre(), c.visible ? Rgba{255, 255, 0, 255} : Rgba{51, 102, 153, 255}, 1, where.c_str());
    }
}

TEST_F(GlRendererTest, OnlyTheDirtyRectangleOfATextureIsUploadedAgain) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4, Color32(255, 0, 0, 255));
    texture->SetFilterMode(Engine::FilterMode::Point);
    auto material = MakeMaterial(Engine::BuiltinShaders::kUnlit, Color(1, 1, 1, 1));
    material->SetMainTexture(texture);
    AddFullScreenQuad("Picture", material, 3.0f);
    Render();
    EXPECT_EQ(renderer->lastFrame().texelsUploaded, 16);
    EXPECT_FALSE(texture->isDirty());
    ExpectColor(Pixel(60, 4), {255, 0, 0, 255}, 1, "top right before");

    texture->SetPixel(3, 3, Color32(0, 255, 0, 255));  // top-right texel: rows run bottom to top
    Render();
    EXPECT_EQ(renderer->lastFrame().textureUploads, 1);
    EXPECT_EQ(renderer->lastFrame().texelsUploaded, 1);
    ExpectColor(Pixel(60, 4), {0, 255, 0, 255}, 1, "top right after");
    ExpectColor(Pixel(4, 60), {255, 0, 0, 255}, 1, "bottom left after");
    ExpectColor(Pixel(40, 4), {255, 0, 0, 255}, 1, "the texel beside it");

    Render();
    EXPECT_EQ(renderer->lastFrame().textureUploads, 0);
}

TEST_F(GlRendererTest, KeywordsSelectTheShaderVariant) {
    auto material = MakeMaterial(Engine::BuiltinShaders::kUnlit, Color(1, 1, 1, 1));
    auto& go = Add("Cube", Engine::PrimitiveType::Cube, material, Vector3(0, 0, 3));
    Engine::Mesh& mesh = go.GetComponent<Engine::MeshFilter>()->mesh();
    mesh.SetColors(std::vector<Color>(mesh.vertexCount(), Color(0, 0, 1, 1)));
    Render();
    ExpectColor(Centre(), {255, 255, 255, 255}, 1, "vertex colours ignored");
    material->EnableKeyword("VERTEX_COLORS");
    Render();
    ExpectColor(Centre(), {0, 0, 255, 255}, 1, "material keyword");
    material->DisableKeyword("VERTEX_COLORS");
    Shader::EnableKeyword("VERTEX_COLORS");
    Render();
    ExpectColor(Centre(), {0, 0, 255, 255}, 1, "global keyword");
}

TEST_F(GlRendererTest, CamerasDrawInDepthOrderAndAShaderThatFailsIsSkipped) {
    auto& second = scene->CreateGameObject("Overlay camera");
    auto& overlay = second.AddComponent<Engine::Camera>();
    overlay.SetDepth(1);
    overlay.SetBackgroundColor(Color(1, 0, 1, 1));
    camera->SetDepth(0);
    Render();
    // The higher depth draws last and its clear wins.
    ExpectColor(Pixel(0, 0), {255, 0, 255, 255}, 1, "overlay clear");
    EXPECT_EQ(renderer->lastFrame().cameras, 2);

    second.SetActive(false);
    Shader::Register(std::make_shared<Shader>("Missing", "shaders/NoSuch.vert", "shaders/NoSuch.frag"));
    Add("Ghost", Engine::PrimitiveType::Cube, std::make_shared<Material>(Shader::Find("Missing")), Vector3(0, 0, 3));
    Render();
    ExpectColor(Centre(), {51, 102, 153, 255}, 1, "nothing drawn");
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
}
