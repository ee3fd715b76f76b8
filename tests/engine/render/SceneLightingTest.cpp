/*
 * Checks how a directional light and a mesh material turn their component settings into what a
 * renderer reads. The light's output is followed through static shader globals, which change as
 * frames run and disappear once its object is inactive. The mesh material's output is followed
 * through the shared material of the mesh renderer on the same object, with its shader looked up
 * by name. Registry and globals are static state, so they are filled and emptied around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/LogCapture.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshMaterial.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;

// The two components content lights and colours a 3D set with; no GL needed, only the shader registry
// and the global inputs the renderer reads.
class SceneLightingTest : public Tests::EngineFixture {
protected:
    void SetUp() override { Engine::BuiltinShaders::Register(); }
    // The base tear-down runs while the shaders and globals are still in place; only then are both
    // emptied, so that no shader or light value is carried into the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        Shader::UnregisterAll();
        Shader::globals().Clear();
    }

    Engine::LogCapture log;
};

TEST_F(SceneLightingTest, TheLightFollowsItsObjectsForwardAndGivesTheGlobalsBackWhenDisabled) {
    auto& sun = Create("Sun");
    // Forward is +Z, and a pitch of 90 degrees turns it to -Y, hence the expected y of -1 below.
    sun.transform().SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));  // straight down
    auto& light = sun.AddComponent<Engine::DirectionalLight>();
    light.SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    light.SetIntensity(0.5f);
    light.SetAmbientColor(Color(0.2f, 0.3f, 0.4f, 1.0f));
    Frames(1);
    EXPECT_NEAR(Shader::GetGlobalVector("_LightDirection").y, -1.0f, 1e-4f);
    EXPECT_NEAR(Shader::GetGlobalVector("_SpecularDirection").y, -1.0f, 1e-4f);
    // Only the colour channels are scaled: 1, 0.5 and 0.25 times 0.5 give 0.5, 0.25 and 0.125,
    // while alpha stays 1.
    EXPECT_EQ(Shader::GetGlobalColor("_LightColor"), Color(0.5f, 0.25f, 0.125f, 1.0f)) << "colour times intensity";
    EXPECT_EQ(Shader::GetGlobalColor("_AmbientColor"), Color(0.2f, 0.3f, 0.4f, 1.0f));

    // Turning the object turns the light on the next frame.
    sun.transform().SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    // A yaw of 90 degrees swings forward from +Z to +X. The global is read only after a frame has
    // run, since that is when it is refreshed.
    Frames(1);
    const Vector4 turned = Shader::GetGlobalVector("_LightDirection");
    EXPECT_NEAR(turned.x, 1.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-4f);

    sun.SetActive(false);
    // Presence is checked instead of a value, because a stale entry that happened to equal the
    // default would otherwise pass.
    for (const char* name : {"_LightDirection", "_SpecularDirection", "_LightColor", "_AmbientColor"}) {
        EXPECT_FALSE(Shader::globals().properties().Has(name)) << name << " is back to the renderer's default";
    }
    EXPECT_THROW(light.SetIntensity(-1.0f), std::invalid_argument);
}

TEST_F(SceneLightingTest, AMeshMaterialGivesItsRendererAMaterialOnTheNamedShader) {
    auto& prop = Create("Pail");
    // The object stays inactive while its components are added and set, so activation sees the
    // finished settings and not a half-configured material.
    prop.SetActive(false);
    auto& renderer = prop.AddComponent<Engine::MeshRenderer>();
    auto& authored = prop.AddComponent<Engine::MeshMaterial>();
    authored.SetColor(Color(0.25f, 0.6f, 0.95f, 1.0f));
    authored.SetSpecularColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    authored.SetShininess(48.0f);
    prop.SetActive(true);

    const std::shared_ptr<Engine::Material> material = renderer.sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), Shader::Find(Engine::BuiltinShaders::kLit));
    EXPECT_EQ(material->color(), Color(0.25f, 0.6f, 0.95f, 1.0f));
    EXPECT_EQ(material->GetColor("_SpecularColor"), Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(material->GetFloat("_Shininess"), 48.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_THROW(authored.SetShininess(0.0f), std::invalid_argument);
    EXPECT_EQ(material->renderQueue(), Engine::RenderQueue::Geometry) << "solid unless said otherwise";
    EXPECT_FALSE(material->blendEnabled());

    auto& ghost = Create("Ghost");
    ghost.SetActive(false);
    auto& ghostRenderer = ghost.AddComponent<Engine::MeshRenderer>();
    auto& seeThrough = ghost.AddComponent<Engine::MeshMaterial>();
    // Naming the transparent shader is separate from asking for transparency: the second call is
    // what the queue, blend and depth checks below are about.
    seeThrough.SetShader(Engine::BuiltinShaders::kTransparent);
    seeThrough.SetTransparent(true);
    ghost.SetActive(true);
    const std::shared_ptr<Engine::Material> glass = ghostRenderer.sharedMaterial();
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->renderQueue(), Engine::RenderQueue::Transparent);
    EXPECT_EQ(glass->srcBlend(), Engine::BlendFactor::SrcAlpha);
    EXPECT_EQ(glass->dstBlend(), Engine::BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(glass->zWrite()) << "what is behind a ghost stays visible through it";
}

TEST_F(SceneLightingTest, AShaderNameNobodyRegisteredIsLoggedWithTheObjectAndLeavesTheMeshUndrawn) {
    auto& prop = Create("Props");
    auto& crate = Create("Crate", &prop);
    crate.SetActive(false);
    auto& renderer = crate.AddComponent<Engine::MeshRenderer>();
    // An unknown name is accepted by the setter; the failure shows up as a log entry, with the
    // object given by its path from the root.
    crate.AddComponent<Engine::MeshMaterial>().SetShader("Glossy");
    crate.SetActive(true);

    ASSERT_NE(renderer.sharedMaterial(), nullptr);
    // The renderer still gets a material, but one without a shader, so callers must test the
    // shader and not just the material pointer.
    EXPECT_EQ(renderer.sharedMaterial()->shader(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "MeshMaterial on 'Props/Crate': no shader named 'Glossy'"));
}

}  // namespace
