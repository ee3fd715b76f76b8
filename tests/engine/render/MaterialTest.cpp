/*
 * Exercises material properties, process-wide shader state, and the renderer components that use
 * them. Material tests store values by name and check conversions, cloning and the version
 * counter. Shader globals outlive a single test, so their fixture clears them afterwards. The
 * renderer tests place objects in a scene to check world bounds and the copy made when an object
 * asks for its own material or mesh, and the last test looks the components up by type name.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

using Engine::Color;
using Engine::Material;
using Engine::Shader;
using Engine::Texture2D;
using Engine::Vector3;
using Engine::Vector4;

namespace {
// Makes a new shader on each call, so tests that need one shader in two places must keep the
// pointer. ALPHA_MASK is the one keyword it declares.
std::shared_ptr<Shader> Unlit() {
    return std::make_shared<Shader>("Unlit", "shaders/Unlit.vert", "shaders/Unlit.frag",
                                    std::vector<std::string>{"ALPHA_MASK"});
}
}  // namespace

TEST(Material, PropertiesReadBackByTypeWithConversions) {
    Material material(Unlit());
    EXPECT_EQ(material.name(), "Unlit");
    auto mask = std::make_shared<Texture2D>(4, 4);
    material.SetFloat("_Cutoff", 0.25f);
    material.SetInt("_Mode", 3);
    material.SetVector("_Offset", Vector4(1, 2, 3, 4));
    material.SetColor("_Tint", Color(0.5f, 0.25f, 0.125f, 1.0f));
    material.SetTexture("_AlphaMap", mask);

    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(material.GetInt("_Mode"), 3);
    // An int property can be read as a float.
    EXPECT_EQ(material.GetFloat("_Mode"), 3.0f);
    EXPECT_EQ(material.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    // Vectors and colours convert both ways component by component, with no clamping: _Offset
    // reads back as a colour with components up to 4.
    EXPECT_EQ(material.GetVector("_Tint"), Vector4(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(material.GetColor("_Offset"), Color(1, 2, 3, 4));
    EXPECT_EQ(material.GetTexture("_AlphaMap"), mask);
    // Asking for a texture under a name that holds a float gives null rather than an error.
    EXPECT_EQ(material.GetTexture("_Cutoff"), nullptr);
    EXPECT_FALSE(material.HasProperty("_Missing"));
    // A missing property reads as zero, so HasProperty is the way to tell unset from a stored 0.
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(material.color(), Color::white);  // unset _Color
    material.SetFloat("_Cutoff", 0.75f);
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.75f);
}

TEST(Material, ClonesAreIndependentButShareTextures) {
    auto original = std::make_shared<Material>(Unlit());
    auto mask = std::make_shared<Texture2D>(2, 2);
    original->SetTexture("_AlphaMap", mask);
    original->SetFloat("_Cutoff", 0.5f);
    original->SetRenderQueue(Engine::RenderQueue::Transparent);
    original->SetBlend(Engine::BlendFactor::SrcAlpha, Engine::BlendFactor::OneMinusSrcAlpha);
    original->EnableKeyword("ALPHA_MASK");

    auto copy = original->Clone();
    EXPECT_EQ(copy->name(), "Unlit (Instance)");
    // Shader and texture are compared by pointer: the clone refers to the same objects and
    // duplicates only the material's own state.
    EXPECT_EQ(copy->shader(), original->shader());
    EXPECT_EQ(copy->renderQueue(), Engine::RenderQueue::Transparent);
    EXPECT_TRUE(copy->blendEnabled());
    EXPECT_TRUE(copy->IsKeywordEnabled("ALPHA_MASK"));
    EXPECT_EQ(copy->GetTexture("_AlphaMap"), mask);

    // Changes now go both ways, two on the copy and one on the original, so state shared in either
    // direction would show up below.
    copy->SetFloat("_Cutoff", 0.1f);
    copy->DisableKeyword("ALPHA_MASK");
    original->SetColor(Color::red);
    EXPECT_EQ(original->GetFloat("_Cutoff"), 0.5f);
    EXPECT_TRUE(original->IsKeywordEnabled("ALPHA_MASK"));
    // The colour was set on the original after cloning, so the copy must still lack it.
    EXPECT_FALSE(copy->HasProperty(Material::kColor));
    EXPECT_EQ(copy->GetFloat("_Cutoff"), 0.1f);
}

TEST(Material, ChangesBumpTheVersion) {
    Material material;
    std::uint64_t last = material.version();
    // Each entry must alter the default material's state, and they run in order on the same
    // object. Storing a null texture under a new name counts as a change too.
    const std::vector<std::function<void()>> changes = {
        [&] { material.SetFloat("a", 1.0f); },          [&] { material.SetTexture("t", nullptr); },
        [&] { material.SetRenderQueue(3000); },         [&] { material.SetZWrite(false); },
        [&] { material.SetCullMode(Engine::CullMode::Off); }, [&] { material.EnableKeyword("K"); },
        [&] { material.SetShader(Unlit()); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_GT(material.version(), last) << "change " << i;
        // Moving the mark forward makes every change raise the version by itself, instead of
        // passing on an earlier one's increase.
        last = material.version();
    }
    material.EnableKeyword("K");  // already on
    // Enabling a keyword that is already on changes nothing, so the version must stay put.
    EXPECT_EQ(material.version(), last);
}

class ShaderGlobalsTest : public ::testing::Test {
protected:
    // Keywords, global properties and registered shaders are static state. Left in place, they
    // would leak into later tests in the same process, such as one expecting FOG to start off.
    void TearDown() override {
        Shader::globals().Clear();
        Shader::UnregisterAll();
    }
};

TEST_F(ShaderGlobalsTest, KeywordsAndPropertiesAreProcessWide) {
    EXPECT_FALSE(Shader::IsKeywordEnabled("FOG"));
    const std::uint64_t before = Shader::globals().keywordVersion();
    Shader::EnableKeyword("FOG");
    Shader::EnableKeyword("SHADOWS");
    EXPECT_TRUE(Shader::IsKeywordEnabled("FOG"));
    EXPECT_GT(Shader::globals().keywordVersion(), before);
    Shader::DisableKeyword("FOG");
    EXPECT_FALSE(Shader::IsKeywordEnabled("FOG"));
    // Only SHADOWS is left, so disabling FOG removed that one name. The expected set spells out
    // std::less<> because the comparator is part of the set's type.
    EXPECT_EQ(Shader::globals().keywords(), (std::set<std::string, std::less<>>{"SHADOWS"}));

    auto texture = std::make_shared<Texture2D>(1, 1);
    Shader::SetGlobalFloat("_Time", 2.5f);
    Shader::SetGlobalVector("_WorldSpaceLight", Vector4(0, 1, 0, 0));
    Shader::SetGlobalColor("_Ambient", Color::gray);
    Shader::SetGlobalTexture("_Noise", texture);
    EXPECT_EQ(Shader::GetGlobalFloat("_Time"), 2.5f);
    EXPECT_EQ(Shader::GetGlobalVector("_WorldSpaceLight"), Vector4(0, 1, 0, 0));
    EXPECT_EQ(Shader::GetGlobalColor("_Ambient"), Color::gray);
    EXPECT_EQ(Shader::GetGlobalTexture("_Noise"), texture);

    auto shader = Unlit();
    Shader::Register(shader);
    EXPECT_EQ(Shader::Find("Unlit"), shader);
    EXPECT_EQ(Shader::Find("Lit"), nullptr);
    EXPECT_TRUE(shader->HasKeyword("ALPHA_MASK"));
    // HasKeyword answers for the keywords the shader declares, which is separate from those
    // enabled globally.
    EXPECT_FALSE(shader->HasKeyword("FOG"));
}

class MeshRendererTest : public Tests::EngineFixture {};

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    auto& go = Create("Box");
    auto& filter = go.AddComponent<Engine::MeshFilter>();
    auto& renderer = go.AddComponent<Engine::MeshRenderer>();
    filter.SetPrimitive(Engine::PrimitiveType::Cube);
    go.transform().SetPosition(Vector3(1, 2, 3));
    go.transform().SetEulerAngles(Vector3(0, 45, 0));
    // Uneven scale with a 45 degree turn makes the world box differ from the scaled local one. For
    // a centred unit cube the half width in x is 1 * 0.707 + 0.5 * 0.707 = 1.06, so x runs from
    // about -0.06 to 2.06.
    go.transform().SetLocalScale(Vector3(2, 1, 1));

    // The limits start inverted so that the first vertex replaces both.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Vector3& v : filter.sharedMesh()->vertices()) {
        const Vector3 w = go.transform().TransformPoint(v);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    const Engine::Bounds bounds = renderer.bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min()[axis], lo[axis], 1e-4f);
        EXPECT_NEAR(bounds.max()[axis], hi[axis], 1e-4f);
    }
    // Local bounds stay those of the mesh, whatever the transform.
    EXPECT_EQ(renderer.localBounds(), filter.sharedMesh()->bounds());
}

TEST_F(MeshRendererTest, MaterialAndMeshAccessCopyOnceForThisObject) {
    auto& go = Create("Thing");
    auto& filter = go.AddComponent<Engine::MeshFilter>();
    auto& renderer = go.AddComponent<Engine::MeshRenderer>();
    auto shared = std::make_shared<Material>(Unlit());
    renderer.SetSharedMaterial(shared);
    auto own = renderer.material();
    // The test stops here if no copy was made, since the write below would then land in the shared
    // material.
    ASSERT_NE(own, shared);
    // The copy is made once: a second call returns the same instance.
    EXPECT_EQ(renderer.material(), own);
    own->SetFloat("_Cutoff", 0.9f);
    EXPECT_FALSE(shared->HasProperty("_Cutoff"));
    // After the copy, sharedMaterial also returns the object's own instance, no longer the one
    // that was assigned.
    EXPECT_EQ(renderer.sharedMaterial(), own);

    auto mesh = std::make_shared<Engine::Mesh>(Engine::Primitives::Quad());
    filter.SetSharedMesh(mesh);
    // mesh() copies in the same way before the write. Four vertices keep the quad's triangle
    // indices in range, as SetVertices throws when an index would be left without a vertex.
    filter.mesh().SetVertices(std::vector<Vector3>(4, Vector3(7.0f)));
    EXPECT_NE(mesh->vertices()[0], Vector3(7.0f));
    // The renderer sees the edit because it takes its mesh from the filter on the same object.
    EXPECT_EQ(renderer.mesh()->vertices()[0], Vector3(7.0f));
}

TEST(RenderComponents, AreRegisteredForContent) {
    const Engine::TypeInfo* filter = Engine::TypeRegistry::Find("MeshFilter");
    // Must hold before the pointer is used for the field lookup.
    ASSERT_NE(filter, nullptr);
    EXPECT_NE(filter->FindField("m_primitive"), nullptr);
    EXPECT_NE(Engine::TypeRegistry::Find("MeshRenderer"), nullptr);
}
