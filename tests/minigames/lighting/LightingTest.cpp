/*
 * Checks what a light's settings publish to the global shader state, how a vignette frame is built
 * from a camera and driven afterwards, and how an animation offset gets into an object's mesh
 * data. The helpers that build objects keep them inactive while the component's fields are filled
 * in, because activation is when these components read their fields. The tests then look at the
 * outcome from outside: shader globals and keywords, the vignette's material and mesh, or one
 * channel of the object's own mesh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "minigames/lighting/LightSettings.h"
#include "minigames/lighting/VertexAnimationShifter.h"
#include "minigames/lighting/VignetteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Shader;
using Engine::Vector4;
using Game::LightSettings;

// Global shader state and the skybox outlive scenes; every test starts and ends with them clear.
class LightingTest : public Tests::EngineFixture {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        // The base teardown runs first, so that anything it still writes to the globals is wiped
        // by the Reset after it. In the other order such a write would leak into the next test.
        Tests::EngineFixture::TearDown();
        Reset();
    }
    static void Reset() {
        Shader::globals().Clear();
        Engine::RenderSettings::SetSkybox(nullptr);
    }

    // Each call adds another light and leaves the earlier ones active, so a test can call it
    // repeatedly to see newer settings replace older ones. The callback runs while the object is
    // still inactive; values it sets are therefore in place when activation publishes them.
    LightSettings& Settings(const std::function<void(LightSettings&)>& configure) {
        Engine::GameObject& object = Create("Light");
        object.SetActive(false);
        object.transform().SetEulerAngles({0, 90, 0});  // forward is +X
        auto& settings = object.AddComponent<LightSettings>();
        configure(settings);
        object.SetActive(true);
        return settings;
    }
};

TEST_F(LightingTest, CreationPublishesEverySettingAsGlobalShaderState) {
    auto lut = std::make_shared<Engine::Texture2D>(256, 16);
    auto sky = std::make_shared<Engine::Material>();
    Settings([&](LightSettings& s) {
        s.useCustomSpecDir = true;
        s.screenSpaceFog = true;
        s.fogTopColor = Color(0.8f, 0.9f, 1.0f, 1.0f);
        s.fogBottomColor = Color(0.2f, 0.3f, 0.4f, 0.5f);
        s.fogStart = 0.25f;
        s.fogLength = 0.5f;
        s.lut = lut;
        s.lutIntensity = 0.75f;
        s.lutColors = 16;
        s.skybox = sky;
    });
    EXPECT_EQ(Shader::GetGlobalInt("_UseCustomSpecDir"), 1);
    // The published vector is the reverse of the object's forward axis: a yaw of 90 degrees turns
    // forward to (1, 0, 0), so _SpecDir is (-1, 0, 0). The axes need a tolerance because a
    // rotation seldom gives exact zeros; w takes no part in the rotation and is compared exactly.
    const Vector4 spec = Shader::GetGlobalVector("_SpecDir");
    EXPECT_NEAR(spec.x, -1.0f, 1e-5f);
    EXPECT_NEAR(spec.y, 0.0f, 1e-5f);
    EXPECT_NEAR(spec.z, 0.0f, 1e-5f);
    EXPECT_EQ(spec.w, 0.0f);
    EXPECT_EQ(Shader::GetGlobalColor("_FogTopColor"), Color(0.8f, 0.9f, 1.0f, 1.0f));
    EXPECT_EQ(Shader::GetGlobalColor("_FogBottomColor"), Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 0.25f);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogLength"), 0.5f);
    EXPECT_EQ(Shader::GetGlobalTexture("_ColorGrade_LUT"), lut);
    EXPECT_EQ(Shader::GetGlobalInt("_LutColors"), 16);
    EXPECT_EQ(Shader::GetGlobalFloat("_LutIntensity"), 0.75f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("LUT"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("SCREENSPACE_FOG"));
    EXPECT_EQ(Engine::RenderSettings::skybox(), sky);
}

TEST_F(LightingTest, KeywordsFollowTheSettingsAndTheLastAppliedWins) {
    struct Case {
        bool lut;
        bool screenSpaceFog;
    };
    // The order matters, as each case starts from the state the one before left behind. LUT goes
    // on, off, off, on and the fog goes off, on, off, on, so both keywords are switched off at
    // least once after having been on. Settings that only ever enabled keywords would fail here.
    const Case cases[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lut " << c.lut << ", screen-space fog " << c.screenSpaceFog);
        LightSettings& settings = Settings([&](LightSettings& s) {
            s.lut = c.lut ? std::make_shared<Engine::Texture2D>(4, 2) : nullptr;
            s.screenSpaceFog = c.screenSpaceFog;
        });
        EXPECT_EQ(Shader::IsKeywordEnabled("LUT"), c.lut);
        EXPECT_EQ(Shader::IsKeywordEnabled("SCREENSPACE_FOG"), c.screenSpaceFog);
        // The first case leaves a texture in the global slot, so the null expected in the second
        // shows that the slot is written even when there is no table to put in it.
        if (!c.lut) {
            EXPECT_EQ(Shader::GetGlobalTexture("_ColorGrade_LUT"), nullptr) << "a stale table is cleared";
        }
        EXPECT_EQ(Shader::GetGlobalInt("_UseCustomSpecDir"), 0);
        // Applying again changes nothing.
        const auto keywords = Shader::globals().keywords();
        // The keyword set was copied just before, so it is a snapshot that this call cannot
        // change.
        settings.Apply();
        EXPECT_EQ(Shader::globals().keywords(), keywords);
    }
}

TEST_F(LightingTest, FogOperationsSwitchTheVariantAndWriteTheValues) {
    // The empty callback leaves the fields at their defaults, so the two checks that follow pin
    // the default fog range: start 0, length 1.
    LightSettings& settings = Settings([](LightSettings&) {});
    EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogLength"), 1.0f);
    // SetFogSettings takes the keyword's state along with the two values, whereas SetFogValues has
    // no such flag and must leave the keyword as it was. That is why the keyword is checked again
    // after the second call.
    settings.SetFogSettings(true, 0.1f, 0.6f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("SCREENSPACE_FOG"));
    EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 0.1f);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogLength"), 0.6f);
    settings.SetFogValues(0.3f, 0.2f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("SCREENSPACE_FOG"));
    EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 0.3f);
    settings.SetKeywordEnabled("SCREENSPACE_FOG", false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("SCREENSPACE_FOG"));

    // The highlight follows the object when it is refreshed.
    settings.transform().SetEulerAngles({0, 0, 0});
    // With all angles zero, forward is +Z and the reversed direction is (0, 0, -1). The light was
    // set up facing +X, which gave a z of about 0, so the expected -1 shows that the direction was
    // read from the transform anew.
    settings.UpdateSpecDir();
    EXPECT_NEAR(Shader::GetGlobalVector("_SpecDir").z, -1.0f, 1e-5f);
}

class VignetteTest : public LightingTest {
protected:
    // The frame's material falls back on the built-in vignette shader, which the launcher registers.
    void SetUp() override {
        LightingTest::SetUp();
        Engine::BuiltinShaders::Register();
    }

    // The pixel size has to be set before activation, since the frame's ratio and orientation are
    // worked out from the camera at that point. The camera is also added before the vignette that
    // depends on it.
    Game::VignetteRenderer& Vignette(int screenWidth, int screenHeight) {
        Engine::GameObject& object = Create("Camera");
        object.SetActive(false);
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.SetClipPlanes(0.3f, 100.0f);
        camera.SetPixelSize(screenWidth, screenHeight);
        auto& vignette = object.AddComponent<Game::VignetteRenderer>();
        vignette.tint = Color(0.1f, 0.0f, 0.2f, 0.8f);
        vignette.width = 0.2f;
        vignette.texture = std::make_shared<Engine::Texture2D>(8, 1);
        object.SetActive(true);
        return vignette;
    }
};

TEST_F(VignetteTest, BuildsAFrameObjectInFrontOfTheCameraWithItsMaterial) {
    Game::VignetteRenderer& vignette = Vignette(540, 960);
    Engine::Transform* root = vignette.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject().name(), "Vignette");
    EXPECT_EQ(root->parent(), &vignette.transform());
    // The near plane was set to 0.3, so at 0.4 the frame lies 0.1 beyond it and is not clipped
    // away.
    EXPECT_NEAR(root->localPosition().z, 0.4f, 1e-5f);
    EXPECT_EQ(root->localPosition().x, 0.0f);

    // This is a reference to the material in use, not a copy, so the SetWidth call at the end of
    // the test must show up through it. A setter that swapped in a new material would fail that
    // check.
    const auto& material = *vignette.material();
    EXPECT_EQ(root->gameObject().GetComponent<Engine::MeshRenderer>()->sharedMaterial(), vignette.material());
    EXPECT_EQ(material.GetTexture("_MainTex"), vignette.texture);
    // Width over height: 540 / 960 = 0.5625.
    EXPECT_NEAR(material.GetFloat("_Ratio"), 540.0f / 960.0f, 1e-5f);
    EXPECT_EQ(material.GetInt("_Vertical"), 1);
    EXPECT_EQ(material.GetColor("_Tint"), Color(0.1f, 0.0f, 0.2f, 0.8f));
    EXPECT_EQ(material.GetFloat("_Width"), 0.2f);
    // The raw numbers stay on the material as ints, while the blend state the renderer uses holds
    // the factors they map to: 5 becomes SrcAlpha and 10 becomes OneMinusSrcAlpha. Both forms are
    // checked, as they could drift apart.
    EXPECT_EQ(material.GetInt("_BlendSrc"), 5);
    EXPECT_EQ(material.GetInt("_BlendDst"), 10);
    EXPECT_EQ(material.srcBlend(), Engine::BlendFactor::SrcAlpha);
    EXPECT_EQ(material.dstBlend(), Engine::BlendFactor::OneMinusSrcAlpha);
    EXPECT_EQ(material.GetFloat("_Transparency"), 1.0f);
    EXPECT_EQ(material.renderQueue(), 4000);
    ASSERT_NE(material.shader(), nullptr);
    EXPECT_EQ(material.shader()->name(), "Vignette");

    vignette.SetWidth(0.35f);
    EXPECT_EQ(material.GetFloat("_Width"), 0.35f);
    EXPECT_EQ(vignette.width, 0.35f);
}

TEST_F(VignetteTest, PortraitAndSquareScreensCountAsVerticalAndLandscapeDoesNot) {
    struct Case {
        int width, height, vertical;
    };
    // The square case pins the boundary: at 800 x 800 neither side is longer, and the frame still
    // counts as vertical.
    for (const Case& c : {Case{540, 960, 1}, Case{800, 800, 1}, Case{960, 540, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(Vignette(c.width, c.height).material()->GetInt("_Vertical"), c.vertical);
    }
}

TEST_F(VignetteTest, TransparencyZeroHidesTheFrameAndAHalfShowsItAgain) {
    Game::VignetteRenderer& vignette = Vignette(540, 960);
    // Hiding only deactivates the frame object, so this reference stays usable throughout, and the
    // material keeps receiving the new transparency even while the frame is hidden.
    Engine::GameObject& frame = vignette.root()->gameObject();
    vignette.SetTransparency(0.0f);
    EXPECT_FALSE(frame.activeSelf());
    EXPECT_EQ(vignette.material()->GetFloat("_Transparency"), 0.0f);
    vignette.SetTransparency(0.5f);
    EXPECT_TRUE(frame.activeSelf());
    EXPECT_EQ(vignette.material()->GetFloat("_Transparency"), 0.5f);
}

TEST_F(VignetteTest, FrameMeshHasAnOuterAndAnInnerVertexPerCorner) {
    const Engine::Mesh mesh = Game::VignetteRenderer::CreateMesh();
    // Corners run bottom left, top left, top right, bottom right, with the outer vertex at the
    // even index and the inner one at the odd index. Both share one position, so the mesh itself
    // has a band of no thickness; the uv value, 0 for outer and 1 for inner, is what tells them
    // apart.
    const std::vector<Engine::Vector3> positions = {{-1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {-1, 1, 0},
                                                    {1, 1, 0},   {1, 1, 0},   {1, -1, 0}, {1, -1, 0}};
    EXPECT_EQ(mesh.vertices(), positions);
    EXPECT_EQ(mesh.normals(), std::vector<Engine::Vector3>(8, Engine::Vector3(0, 0, 1)));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(mesh.uv(0)[i], Vector4(i % 2 == 0 ? 0.0f : 1.0f)) << "vertex " << i;
    // Two triangles per side join one corner's pair to the next. The left side uses vertices 0 to
    // 3 as (0, 1, 2) and (1, 3, 2); the last side wraps from 6 and 7 back to 0 and 1, which closes
    // the ring.
    EXPECT_EQ(mesh.triangles(),
              std::vector<std::uint32_t>({0, 1, 2, 1, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0}));
    EXPECT_EQ(Game::VignetteRenderer::ToBlendFactor(2), Engine::BlendFactor::DstColor);
    EXPECT_EQ(Game::VignetteRenderer::ToBlendFactor(6), Engine::BlendFactor::OneMinusSrcColor);
    // An unknown number is refused with an exception instead of being mapped to some default
    // factor.
    EXPECT_THROW(Game::VignetteRenderer::ToBlendFactor(11), std::invalid_argument);
}

class VertexAnimationShifterTest : public Tests::EngineFixture {
protected:
    // The mesh and the offset must both be set before activation, which is when the shifter writes
    // the offset. An offset of 0 stands for "none authored" and makes it draw a random one.
    Game::VertexAnimationShifter& Shifted(const std::shared_ptr<Engine::Mesh>& shared, int offset) {
        Engine::GameObject& object = Create("Animated");
        object.SetActive(false);
        object.AddComponent<Engine::MeshFilter>().SetSharedMesh(shared);
        auto& shifter = object.AddComponent<Game::VertexAnimationShifter>();
        shifter.offset = offset;
        object.SetActive(true);
        return shifter;
    }
    static std::vector<float> Offsets(const Engine::Mesh& mesh) {
        std::vector<float> z;
        for (const Vector4& v : mesh.uv(3)) z.push_back(v.z);
        return z;
    }
};

TEST_F(VertexAnimationShifterTest, AnAuthoredOffsetGoesIntoEveryVertexOfTheObjectsOwnMesh) {
    auto shared = std::make_shared<Engine::Mesh>(Engine::Primitives::Create(Engine::PrimitiveType::Cube));
    // The four components differ from one another, so an offset written to the wrong one, or a
    // vertex rebuilt from scratch, would show in the comparison below.
    std::vector<Vector4> channel(shared->vertexCount(), Vector4(0.5f, 0.25f, 0.0f, 1.0f));
    shared->SetUVs(3, channel);
    Game::VertexAnimationShifter& shifter = Shifted(shared, 7);
    const Engine::Mesh& own = shifter.filter->mesh();
    EXPECT_EQ(Offsets(own), std::vector<float>(shared->vertexCount(), 7.0f));
    EXPECT_EQ(own.uv(3).front(), Vector4(0.5f, 0.25f, 7.0f, 1.0f)) << "only z changes";
    EXPECT_EQ(Offsets(*shared), std::vector<float>(shared->vertexCount(), 0.0f)) << "the shared mesh is left alone";
}

TEST_F(VertexAnimationShifterTest, CopiesWithoutAnOffsetDrawIndependentRandomOnes) {
    // The fixed seed makes the draws repeatable. Without it the two copies could now and then draw
    // the same number and fail the inequality below.
    Engine::Random::Shared().Seed(12345);
    auto shared = std::make_shared<Engine::Mesh>(Engine::Primitives::Create(Engine::PrimitiveType::Quad));
    const std::vector<float> a = Offsets(Shifted(shared, 0).filter->mesh());
    const std::vector<float> b = Offsets(Shifted(shared, 0).filter->mesh());
    ASSERT_EQ(a.size(), shared->vertexCount()) << "a mesh without the channel gets one";
    EXPECT_NE(a.front(), b.front());
    for (const std::vector<float>* offsets : {&a, &b}) {
        EXPECT_GE(offsets->front(), 0.0f);
        EXPECT_LE(offsets->front(), 1000.0f);
        // Casting to int drops any fraction, so 12.5 would come back as 12 and fail.
        EXPECT_EQ(offsets->front(), static_cast<float>(static_cast<int>(offsets->front()))) << "a whole number";
        EXPECT_EQ(*offsets, std::vector<float>(offsets->size(), offsets->front()));
    }
}

}  // namespace
