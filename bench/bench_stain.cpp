#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "minigames/painting/BloodStain.h"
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

}  // namespace

BENCHMARK_MAIN();
