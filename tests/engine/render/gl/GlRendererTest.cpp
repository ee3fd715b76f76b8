#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/OffscreenGlContext.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlRenderer.h"
#include "support/OffscreenGlFixture.h"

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
class GlRendererTest : public Tests::OffscreenGlFixture {
protected:
    GlRendererTest() : OffscreenGlFixture(kSize, kSize, "Render") {}

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        if (IsSkipped()) return;
        camera = &AddMainCamera(Color(0.2f, 0.4f, 0.6f, 1.0f));
    }

    // (x, y) from the top-left, as in the read-back image.
    Rgba Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    }
    Rgba Centre() const { return Pixel(kSize / 2, kSize / 2); }

    Engine::Camera* camera = nullptr;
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

TEST_F(GlRendererTest, ARunOfOneMeshAndMaterialIsInstancedAndDrawsWhatSeparateDrawsWould) {
    // Turned and scaled differently, so each instance needs its own matrix and normal matrix.
    auto material = MakeMaterial(Engine::BuiltinShaders::kLit, Color(0.8f, 0.6f, 0.3f, 1));
    std::vector<Engine::MeshRenderer*> cubes;
    for (int i = 0; i < 9; ++i) {
        auto& go = Add("Cube", Engine::PrimitiveType::Cube, material,
                       Vector3(-2.5f + 2.5f * static_cast<float>(i % 3), -2.5f + 2.5f * static_cast<float>(i / 3),
                               8.0f + 0.3f * static_cast<float>(i)),
                       Vector3(1.0f + 0.1f * static_cast<float>(i), 1.2f, 0.9f));
        go.transform().SetEulerAngles(Vector3(static_cast<float>(i * 23 % 90), static_cast<float>(i * 41 % 360), 10.0f));
        cubes.push_back(go.GetComponent<Engine::MeshRenderer>());
    }
    Render();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 9);
    EXPECT_EQ(renderer->lastFrame().instancedDraws, 1);
    const Engine::ImageData instanced = image;

    // A material of its own for each: nothing left to share, so nine plain draws.
    for (Engine::MeshRenderer* cube : cubes) cube->material();
    Render();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 9);
    EXPECT_EQ(renderer->lastFrame().instancedDraws, 0);
    ASSERT_EQ(image.rgba.size(), instanced.rgba.size());
    int differing = 0, cubePixels = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 51 || image.rgba[i + 1] != 102) ++cubePixels;
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(image.rgba[i + c] - instanced.rgba[i + c]) > 1) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_GT(cubePixels, 400);
    EXPECT_EQ(differing, 0);

    // A run split by a per-object change of material goes back to sharing once they match again.
    for (Engine::MeshRenderer* cube : cubes) cube->SetSharedMaterial(material);
    cubes[4]->material()->SetColor(Color(0, 1, 0, 1));
    Render();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 9);
    EXPECT_EQ(renderer->lastFrame().instancedDraws, 1);  // eight share, the green one is drawn alone
    EXPECT_GT(Centre().g, 60) << "the odd one out keeps its own colour";
    EXPECT_LT(Centre().r, 3);
    EXPECT_LT(Centre().b, 3);
}

TEST_F(GlRendererTest, AShaderWithoutAnInstancedFormDrawsItsRunsOneByOne) {
    // A vertex stage that knows nothing of INSTANCING, beside the built-in fragment stage.
    const auto dir = std::filesystem::temp_directory_path() / ("oddjobs-noinstancing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream vert(dir / "Plain.vert");
        vert << "precision highp float;\n"
                "uniform mat4 _ObjectToWorld;\nuniform mat4 _MatrixVP;\n"
                "layout(location = 0) in vec3 in_Position;\nlayout(location = 3) in vec4 in_Color;\n"
                "layout(location = 4) in vec4 in_TexCoord0;\nout vec2 v_uv;\nout vec4 v_color;\n"
                "void main() { v_uv = in_TexCoord0.xy; v_color = in_Color;\n"
                "  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(in_Position, 1.0)); }\n";
    }
    const std::string fragment = std::string(ODDJOBS_CONTENT_DIR) + "/shaders/Unlit.frag";
    Shader::Register(std::make_shared<Shader>("Plain", (dir / "Plain.vert").string(), fragment));
    auto material = std::make_shared<Material>(Shader::Find("Plain"));
    material->SetColor(Color(0, 1, 0, 1));
    Add("Left", Engine::PrimitiveType::Cube, material, Vector3(-1, 0, 3));
    Add("Right", Engine::PrimitiveType::Cube, material, Vector3(1, 0, 3));
    Render();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
    EXPECT_EQ(renderer->lastFrame().instancedDraws, 0);
    ExpectColor(Pixel(14, 32), {0, 255, 0, 255}, 1, "left cube");
    ExpectColor(Pixel(50, 32), {0, 255, 0, 255}, 1, "right cube");
    ExpectColor(Centre(), {51, 102, 153, 255}, 1, "between them");
}

TEST_F(GlRendererTest, RenderersOutsideTheViewAreCulledAndOnesReachingIntoItAreDrawn) {
    struct Case {
        const char* name;
        Vector3 position;
        bool drawn;
    };
    // At z = 3 the view reaches 1.73 to each side; the cube's half-size is 0.5.
    const Case cases[] = {
        {"in front", Vector3(0, 0, 3), true},        {"far to the right", Vector3(6, 0, 3), false},
        {"above", Vector3(0, 4, 3), false},          {"behind the camera", Vector3(0, 0, -3), false},
        {"beyond the far plane", Vector3(0, 0, 2000), false},
        {"centre outside, edge inside", Vector3(2.0f, 0, 3), true},
    };
    auto material = MakeMaterial(Engine::BuiltinShaders::kUnlit, Color(0, 1, 0, 1));
    auto& cube = Add("Cube", Engine::PrimitiveType::Cube, material, Vector3(0, 0, 3));
    for (const Case& c : cases) {
        cube.transform().SetPosition(c.position);
        Render();
        EXPECT_EQ(renderer->lastFrame().drawCalls, c.drawn ? 1 : 0) << c.name;
        EXPECT_EQ(renderer->lastFrame().culled, c.drawn ? 0 : 1) << c.name;
    }
    ExpectColor(Pixel(kSize - 1, kSize / 2), {0, 255, 0, 255}, 1, "the edge that reaches in");

    // Off the camera's culling mask it is not drawn either, but that is not culling by view.
    cube.transform().SetPosition(Vector3(0, 0, 3));
    camera->SetCullingMask(Engine::LayerMask::Nothing());
    Render();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
    EXPECT_EQ(renderer->lastFrame().culled, 0);
}

TEST_F(GlRendererTest, RoundPrimitivesSmallOnScreenAreDrawnCoarserWithTheSameOutline) {
    // About five pixels' radius each at this distance: the coarsest level.
    const Engine::PrimitiveType types[] = {Engine::PrimitiveType::Sphere, Engine::PrimitiveType::Cylinder,
                                           Engine::PrimitiveType::Capsule};
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(&Add("Round", types[i], MakeMaterial(Engine::BuiltinShaders::kUnlit, Color(1, 1, 0, 1)),
                               Vector3(-1.6f + 1.6f * static_cast<float>(i), 0, 6)));
        objects.back()->transform().SetEulerAngles(Vector3(20.0f, 30.0f * static_cast<float>(i), 0));
    }
    Render();
    const std::int64_t coarseTriangles = renderer->lastFrame().triangles;
    const Engine::ImageData coarse = image;

    // The same shapes with the full meshes, given by code so that nothing may replace them.
    std::int64_t fullTriangles = 0;
    for (int i = 0; i < 3; ++i) {
        auto full = std::make_shared<Engine::Mesh>(Engine::Primitives::Create(types[i]));
        fullTriangles += static_cast<std::int64_t>(full->triangles().size() / 3);
        objects[static_cast<std::size_t>(i)]->GetComponent<Engine::MeshFilter>()->SetSharedMesh(full);
    }
    Render();
    EXPECT_EQ(renderer->lastFrame().triangles, fullTriangles);
    EXPECT_LT(coarseTriangles * 4, fullTriangles);

    int covered = 0, differing = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const bool inFull = image.rgba[i] == 255, inCoarse = coarse.rgba[i] == 255;
        covered += inFull;
        differing += inFull != inCoarse;
    }
    EXPECT_GT(covered, 150);
    // Only pixels whose centre falls in the sliver between the two outlines may change.
    EXPECT_LE(differing, covered / 10) << differing << " of " << covered;

    // Close up (well over 40 pixels' radius) the primitive's own mesh is drawn.
    for (int i = 0; i < 3; ++i) {
        objects[static_cast<std::size_t>(i)]->GetComponent<Engine::MeshFilter>()->SetPrimitive(types[i]);
        objects[static_cast<std::size_t>(i)]->transform().SetPosition(Vector3(0, 0, 1.1f));
    }
    Render();
    EXPECT_EQ(renderer->lastFrame().triangles, fullTriangles);
}

TEST_F(GlRendererTest, InputsLeftUnsetDrawAsZeroAndSettingThemLaterTakesEffect) {
    // Lit's highlight is off while its colour is unset: the variant drawn then has it as a constant.
    // A run of two cubes and a single one, so both the instanced and the plain form are in play.
    auto shared = MakeMaterial(Engine::BuiltinShaders::kLit, Color(0.5f, 0.5f, 0.5f, 1));
    auto single = MakeMaterial(Engine::BuiltinShaders::kLit, Color(0.5f, 0.5f, 0.5f, 1));
    Add("Left", Engine::PrimitiveType::Cube, shared, Vector3(-1.2f, 0, 4));
    Add("Right", Engine::PrimitiveType::Cube, shared, Vector3(1.2f, 0, 4));
    Add("Middle", Engine::PrimitiveType::Cube, single, Vector3(0, 0, 3));
    Shader::SetGlobalVector("_LightDirection", Vector4(0, 0, 1, 0));
    Render();
    EXPECT_EQ(renderer->lastFrame().instancedDraws, 1);
    const Engine::ImageData unset = image;
    const Rgba plain = Centre(), run = Pixel(kSize / 2 - 20, kSize / 2);
    ExpectColor(plain, {159, 159, 159, 255}, 2, "single cube, no highlight");

    // Set to black on purpose, the input is a uniform again and the picture the same.
    Shader::SetGlobalColor("_SpecularColor", Color(0, 0, 0, 1));
    Shader::SetGlobalVector("_SpecularDirection", Vector4(0, 0, 1, 0));
    Render();
    EXPECT_EQ(image.rgba, unset.rgba);

    // Lit up, the highlight shows on both forms, whether the globals or the material set it.
    Shader::SetGlobalColor("_SpecularColor", Color(0.3f, 0.3f, 0.3f, 1));
    Render();
    EXPECT_GT(Centre().r, plain.r + 40) << "single cube";
    EXPECT_GT(Pixel(kSize / 2 - 20, kSize / 2).r, run.r + 40) << "the run";
    Shader::globals().properties().Remove("_SpecularColor");
    single->SetColor("_SpecularColor", Color(0.3f, 0.3f, 0.3f, 1));
    Render();
    EXPECT_GT(Centre().r, plain.r + 40) << "single cube, its own highlight";
    EXPECT_EQ(Pixel(kSize / 2 - 20, kSize / 2).r, run.r) << "the run, without";

    // Unset everywhere again: back to the first picture.
    single->SetColor("_SpecularColor", Color(0, 0, 0, 1));
    Render();
    EXPECT_EQ(image.rgba, unset.rgba);
}

TEST(GlRendererSoftware, RasterisersOnTheCpuAreToldFromGpus) {
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader"}) {
        EXPECT_TRUE(Engine::GlRenderer::IsSoftwareRasteriser(name)) << name;
    }
    for (const char* name : {"Mali-G78", "Adreno (TM) 650", "AMD Radeon RX 6600", ""}) {
        EXPECT_FALSE(Engine::GlRenderer::IsSoftwareRasteriser(name)) << name;
    }
}

TEST_F(GlRendererTest, SubmittingInPartsDrawsTheSamePicture) {
    // Enough triangles in several runs for the pass to flush on the way (fine spheres of a mesh given
    // by code, so that none is drawn coarser).
    auto fine = std::make_shared<Engine::Mesh>(Engine::Primitives::Sphere(0.5f, 48, 24));
    auto red = MakeMaterial(Engine::BuiltinShaders::kLit, Color(0.9f, 0.3f, 0.2f, 1));
    auto blue = MakeMaterial(Engine::BuiltinShaders::kLit, Color(0.2f, 0.3f, 0.9f, 1));
    for (int i = 0; i < 30; ++i) {
        auto& go = Add("Ball", i % 3 == 0 ? Engine::PrimitiveType::Cube : Engine::PrimitiveType::Sphere, i % 2 ? red : blue,
                       Vector3(-2.0f + 0.8f * static_cast<float>(i % 6), -2.0f + 0.8f * static_cast<float>(i / 6),
                               2.5f + 0.1f * static_cast<float>(i % 4)));
        go.transform().SetEulerAngles(Vector3(static_cast<float>(i * 13 % 90), static_cast<float>(i * 29 % 360), 0));
        if (i % 3 != 0) go.GetComponent<Engine::MeshFilter>()->SetSharedMesh(fine);
    }
    Engine::ImageData pictures[2];
    for (const bool inParts : {false, true}) {
        context->MakeCurrent();
        Engine::GlRenderer::Options options;
        options.contentDir = ODDJOBS_CONTENT_DIR;
        options.submitInParts = inParts;
        renderer = std::make_unique<Engine::GlRenderer>(options);
        Render();
        EXPECT_GT(renderer->lastFrame().triangles, 2 * Engine::GlMeshPass::kFlushTriangles);
        pictures[inParts ? 1 : 0] = image;
    }
    EXPECT_EQ(pictures[0].rgba, pictures[1].rgba);
}
