#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlCallRecorder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/runtime/FrameWiring.h"
#include "engine/ui/UISystem.h"
#include "support/OffscreenGlFixture.h"

using Engine::BuiltinShaders;
using Engine::Color;
using Engine::PrimitiveType;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The renderer's own tally of a frame's GL work against the calls that really went to GL, counted by
// the recorder standing in for the driver. A scene with every path that sends something: an instanced
// run, single draws of two materials, a blended object, particles, a UI with text, a sprite and a
// fading group drawn as a layer.
class RenderCountsTest : public Tests::OffscreenGlFixture {
protected:
    RenderCountsTest() : OffscreenGlFixture(96, 128, "Counts") {}

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        if (IsSkipped()) return;
        ui = std::make_unique<Engine::UISystem>(app->world(), app->input(), Engine::PlatformScreen(app->platform()));
        uiFrame = Engine::WireToFrame(*app, *ui);
        AddMainCamera(Color(0.1f, 0.1f, 0.1f, 1));
        auto lit = MakeMaterial(BuiltinShaders::kLit, Color(0.8f, 0.3f, 0.3f, 1));
        for (int i = 0; i < 3; ++i) Add("Cube", PrimitiveType::Cube, lit, Vector3(-1.5f + 1.5f * i, 0, 6));
        Add("Ball", PrimitiveType::Sphere, MakeMaterial(BuiltinShaders::kLit, Color(0.2f, 0.8f, 0.3f, 1)), Vector3(0, 1.5f, 6));
        auto glass = MakeMaterial(BuiltinShaders::kTransparent, Color(0.2f, 0.3f, 1, 0.5f));
        glass->SetRenderQueue(Engine::RenderQueue::Transparent);
        glass->SetBlend(Engine::BlendFactor::SrcAlpha, Engine::BlendFactor::OneMinusSrcAlpha);
        glass->SetZWrite(false);
        Add("Glass", PrimitiveType::Quad, glass, Vector3(0, -1.5f, 5), Vector3(2.0f));

        auto& sparks = scene->CreateGameObject("Sparks").AddComponent<Engine::ParticleSystem>();
        sparks.transform().SetPosition(Vector3(0, 0, 4));
        sparks.SetRateOverTime(0.0f);
        sparks.SetBursts({{0.0f, 5}});
        sparks.Simulate(0.02f);

        Engine::GameObject& canvas = scene->CreateGameObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Element(canvas, Vector2(4, 100), Vector2(80, 20)).AddComponent<Engine::Text>().SetText("Level 3");
        Element(canvas, Vector2(4, 70), Vector2(20, 20))
            .AddComponent<Engine::Image>()
            .SetTexture(std::make_shared<Engine::Texture2D>(8, 8, Engine::Color32(255, 200, 0, 255)));
        Engine::GameObject& fading = Element(canvas, Vector2(30, 10), Vector2(60, 50));
        fading.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
        fading.AddComponent<Engine::Image>().SetColor(Color(1, 1, 1, 1));
        Element(fading, Vector2(10, 10), Vector2(30, 20)).AddComponent<Engine::Text>().SetText("OK");
    }

    void TearDown() override {
        uiFrame.Dispose();
        ui.reset();
        OffscreenGlFixture::TearDown();
    }

    Engine::GameObject& Element(Engine::GameObject& parent, Vector2 position, Vector2 size) {
        Engine::GameObject& go = scene->CreateGameObject("Element", &parent);
        auto& rt = go.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rt.SetPivot(Vector2(0.0f));
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return go;
    }

    Engine::Subscription uiFrame;
    std::unique_ptr<Engine::UISystem> ui;
};

TEST_F(RenderCountsTest, TheFramesTallyIsWhatWentToGl) {
    ui->FitCanvasesToScreen();
    Render();  // programs, meshes, textures and the layer target are made here
    Render();
    const Engine::RenderStats real = renderer->lastFrame();

    Engine::GlCallRecorder recorder;
    renderer->Render(app->world(), 96, 128);
    const Engine::RenderStats& stats = renderer->lastFrame();
    const Engine::GlCallRecorder::Counts& sent = recorder.counts();
    EXPECT_EQ(stats.glDrawCalls, sent.draws);
    EXPECT_EQ(stats.programBinds, sent.programBinds);
    EXPECT_EQ(stats.textureBinds, sent.textureBinds);
    EXPECT_EQ(stats.blendChanges, sent.blendChanges);
    EXPECT_EQ(stats.depthChanges, sent.depthChanges);
    EXPECT_EQ(stats.uniformUploads, sent.uniformUploads);

    // Every path drew: the cube run as one instanced draw, the ball and the glass, one particle
    // system, and the UI's batches with the fading group's layer among them.
    EXPECT_EQ(stats.instancedDraws, 1);
    EXPECT_EQ(stats.drawCalls, 3 + 1 + 1 + 1);
    EXPECT_GE(stats.uiDrawCalls, 3);
    EXPECT_EQ(stats.glDrawCalls, stats.instancedDraws + 2 + 1 + stats.uiDrawCalls);
    EXPECT_GT(stats.uniformUploads, 0);

    // A frame sent to the recorder is counted as the same frame sent to the driver.
    EXPECT_EQ(stats.glDrawCalls, real.glDrawCalls);
    EXPECT_EQ(stats.stateChanges(), real.stateChanges());
}

TEST_F(RenderCountsTest, MaterialsThatMatchWhatIsSentAlreadySendOnlyTheObjectsMatrices) {
    ui->FitCanvasesToScreen();
    Render();
    Render();
    const Engine::RenderStats before = renderer->lastFrame();
    // Four more balls, each with a material of its own that equals the first ball's: no run to instance,
    // but nothing of theirs to send beyond where each one is.
    Engine::GameObject* ball = scene->Find("Ball");
    ASSERT_NE(ball, nullptr);
    const auto& shared = *ball->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    for (int i = 0; i < 4; ++i) {
        Add("Twin", PrimitiveType::Sphere, shared.Clone(), Vector3(-1.5f + i, 2.5f, 6));
    }
    Render();
    Render();
    const Engine::RenderStats& after = renderer->lastFrame();
    EXPECT_EQ(after.drawCalls, before.drawCalls + 4);
    EXPECT_EQ(after.glDrawCalls, before.glDrawCalls + 4);
    EXPECT_EQ(after.uniformUploads, before.uniformUploads + 4 * 2) << "the object and normal matrices";
    EXPECT_EQ(after.textureBinds, before.textureBinds);
    EXPECT_EQ(after.blendChanges, before.blendChanges);
    EXPECT_EQ(after.depthChanges, before.depthChanges);
}

TEST_F(RenderCountsTest, ASecondRecorderAtOnceIsRefused) {
    Engine::GlCallRecorder first;
    EXPECT_THROW(Engine::GlCallRecorder second, std::logic_error);
}

}  // namespace
