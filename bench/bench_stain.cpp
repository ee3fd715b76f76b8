#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Event.h"
#include "engine/runtime/FrameWiring.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "level_play/IInputManager.h"
#include "level_play/UpdateManager.h"
#include "minigames/painting/BloodStain.h"
#include "minigames/painting/BrushData.h"
#include "minigames/painting/Mop.h"
#include "minigames/painting/MopView.h"
#include "minigames/painting/TextureDrawer.h"
#include "minigames/painting/TextureExtensions.h"

namespace {

// A blood stain over a 1024 x 1024 mask with a cleaned patch, as a cleaning sub-level holds it.
struct StainScene {
    StainScene() : app(std::make_unique<Engine::HeadlessPlatform>()) {
        Engine::Scene& scene = app.world().CreateScene("Bench");
        Engine::GameObject& object = scene.CreateGameObject("Blood");
        object.SetActive(false);
        object.AddComponent<Engine::MeshFilter>();
        auto material = std::make_shared<Engine::Material>();
        material->SetMainTexture(std::make_shared<Engine::Texture2D>(1024, 1024, Engine::Color32(160, 10, 10, 255)));
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(material);
        drawer = &object.AddComponent<Game::TextureDrawer>();
        stain = &object.AddComponent<Game::BloodStain>();
        stain->m_meshRenderer = &renderer;
        object.SetActive(true);
        drawer->DrawTexture({0.5f, 0.5f}, nullptr);
        drawer->UpdateAlphaTexture();
    }

    Engine::Application app;
    Game::TextureDrawer* drawer = nullptr;
    Game::BloodStain* stain = nullptr;
};

// What a reading costs now: the mask keeps its transparent count as it is stamped.
void BM_StainProgressMaintained(benchmark::State& state) {
    StainScene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.stain->Progress());
}
BENCHMARK(BM_StainProgressMaintained);

// What it replaces: a blood stain copying the mask back and scanning every pixel, once for the cleaned
// count and once more for the total.
void BM_StainProgressReadBackAndScan(benchmark::State& state) {
    StainScene s;
    const Engine::Texture2D& mask = *s.drawer->alphaTexture()->texture();
    for (auto _ : state) {
        const int cleaned = Game::TextureExtensions::GetTransparentPixels(*Game::TextureExtensions::ToTexture2D(mask));
        const int all = Game::TextureExtensions::GetAllPixels(*Game::TextureExtensions::ToTexture2D(mask));
        benchmark::DoNotOptimize(static_cast<float>(cleaned) / static_cast<float>(all));
    }
}
BENCHMARK(BM_StainProgressReadBackAndScan)->Unit(benchmark::kMillisecond);

// A finger going round in circles over the floor.
class CirclingFinger : public Engine::Component, public Game::IInputManager {
public:
    Engine::Event<Engine::Vector2>& EventInputDown() override { return m_event; }
    Engine::Event<Engine::Vector2>& EventInput() override { return m_event; }
    Engine::Event<Engine::Vector2>& EventInputUp() override { return m_event; }
    bool IsInputHandle() const override { return true; }
    Engine::Vector2 InputPosition() const override { return position; }
    Engine::Vector2 ClickInputPosition() const override { return position; }
    void ResetInput() override {}

    Engine::Vector2 position{0.0f};

private:
    Engine::Event<Engine::Vector2> m_event;
};

// One headless frame of a cleaning chore, rendering aside: a mop dragged over a blood stain on a floor
// (placement ray, cleaning ray, a stamp into a 512 x 512 mask) and the stain read every frame, as a
// sub-level checking each frame would.
void BM_CleaningFrame(benchmark::State& state) {
    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
    Engine::PhysicsWorld physics(app.world());
    const Engine::Subscription physicsFrame = Engine::WireToFrame(app, physics);
    Engine::Scene& scene = app.world().CreateScene("Bench");
    Engine::DiContainer container("Bench");

    Engine::GameObject& services = scene.CreateGameObject("Services");
    auto& finger = services.AddComponent<CirclingFinger>();
    auto& updates = services.AddComponent<Game::UpdateManager>();
    container.BindInterfacesAndSelfTo<CirclingFinger, Game::IInputManager>().FromInstance(finger);
    container.BindInterfacesAndSelfTo<Game::UpdateManager, Game::IUpdateManager>().FromInstance(updates);

    Engine::GameObject& eye = scene.CreateGameObject("Camera");
    eye.transform().SetPosition({0, 10, 0});
    eye.transform().SetEulerAngles({90, 0, 0});
    auto& camera = eye.AddComponent<Engine::Camera>();
    container.BindInstance(camera);

    Engine::GameObject& floor = scene.CreateGameObject("Floor");
    floor.SetActive(false);
    floor.SetLayer(8);
    floor.AddComponent<Engine::MeshFilter>();
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(std::make_shared<Engine::Texture2D>(512, 512, Engine::Color32(160, 10, 10, 255)));
    auto& renderer = floor.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    floor.AddComponent<Engine::MeshCollider>().SetMesh({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}}, {0, 1, 2, 0, 2, 3},
                                                       {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    floor.AddComponent<Game::TextureDrawer>();
    auto& stain = floor.AddComponent<Game::BloodStain>();
    stain.m_meshRenderer = &renderer;
    floor.SetActive(true);

    Engine::GameObject& tool = scene.CreateGameObject("Mop");
    auto& view = tool.AddComponent<Game::MopView>();
    auto& mop = tool.AddComponent<Game::Mop>();
    mop.m_moveLayers = Engine::LayerMask::Of(8);
    mop.m_cleaningLayer = Engine::LayerMask::Of(8);
    mop.m_MoveOffset = {0, 0.2f, 0};
    mop.m_cleaningBrushView = &view;
    auto brush = std::make_shared<Game::BrushData>();
    brush->brushTexture = std::make_shared<Engine::Texture2D>(64, 64, Engine::Color32(255, 255, 255, 255));
    brush->brushSize = 0.4f;
    mop.m_brushData = brush;
    mop.Inject(container);

    int frame = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(frame++) * 0.05f;
        const Engine::Vector3 at = camera.WorldToScreenPoint({1.5f * std::cos(a), 0.0f, 1.5f * std::sin(a)});
        finger.position = {at.x, at.y};
        app.Frame();
        benchmark::DoNotOptimize(stain.Progress());
    }
    // Shows that the mop really was wiping: the fraction of the stain cleaned by the end.
    state.counters["cleaned"] = stain.Progress();
}
BENCHMARK(BM_CleaningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
