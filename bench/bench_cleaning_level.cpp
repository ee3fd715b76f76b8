// One headless frame of a shipped cleaning chore, rendering aside: the whole game running level 1's
// kitchen floor while a finger drags the mop round the first splat (input dispatch, the managers, the
// mop's placement and cleaning rays, a stamp into the splat's mask, the sub-level's periodic checks,
// the HUD and flow). The phone's frame budget is 16.7 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "TempDataDir.h"
#include "app/GameServices.h"
#include "engine/core/Math.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/reflect/ContentError.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game_flow/LevelLoader.h"
#include "level_play/CameraData.h"
#include "level_play/ICameraManager.h"
#include "minigames/painting/DrawingLevel.h"
#include "minigames/painting/Stain.h"

namespace {

void BM_KitchenFloorFrameWhileMopping(benchmark::State& state) {
    Engine::HeadlessPlatform::Options screen;
    screen.screenWidth = 1080;
    screen.screenHeight = 1920;
    auto platform = std::make_unique<Engine::HeadlessPlatform>(screen);
    Engine::HeadlessPlatform& input = *platform;
    Engine::Application app(std::move(platform));
    Engine::EngineSystems systems(app, Engine::EngineSystems::Options{true});
    TempDataDir data;
    Game::BootSettings settings;
    settings.skipSplash = true;
    Game::GameServices services(app, ODDJOBS_CONTENT_DIR, data.path, settings);
    services.UseDebugOptions(systems.debugOptions());
    Engine::ContentErrors errors;
    if (data.path.empty() || !services.Start(errors)) {
        state.SkipWithError(("the game did not start: " + errors.ToString()).c_str());
        return;
    }

    // Frames until the chore is shown and the camera has reached its view.
    Game::DrawingLevel* level = nullptr;
    Engine::Camera* camera = nullptr;
    for (int frame = 0; frame < 2000; ++frame) {
        app.Frame();
        Engine::Scene* game = services.scenes().GetSceneByName("Game");
        Engine::GameObject* levels = game ? game->Find("Levels") : nullptr;
        auto* loader = levels ? levels->GetComponent<Game::LevelLoader>() : nullptr;
        level = loader ? dynamic_cast<Game::DrawingLevel*>(loader->CurrentLevel()) : nullptr;
        Engine::DiContainer* container = game ? Engine::SceneContextRegistry::ContainerFor(*game) : nullptr;
        auto cameras = container ? container->TryResolve<Game::ICameraManager>() : nullptr;
        camera = cameras ? cameras->Camera() : nullptr;
        if (level && camera && level->m_cameraData && !level->m_stains.empty() &&
            glm::length(camera->transform().position() - level->m_cameraData->TargetPosition()) < 0.01f) {
            break;
        }
        level = nullptr;
    }
    if (!level) {
        state.SkipWithError("the kitchen floor never came up");
        return;
    }

    // Round and round the splat, inside it, so the chore never finishes while it is measured.
    Game::Stain& splat = *level->m_stains.front();
    const auto FingerAt = [&](int step) {
        const float a = static_cast<float>(step) * 0.12f;
        const Engine::Vector3 world = splat.transform().TransformPoint({0.3f * std::cos(a), 0.3f * std::sin(a), 0.0f});
        const Engine::Vector3 p = camera->WorldToScreenPoint(world);
        return Engine::Vector2(p.x, p.y);
    };
    int step = 0;
    input.Enqueue(Engine::InputEvent::PointerDown(FingerAt(step)));
    app.Frame();
    for (auto _ : state) {
        input.Enqueue(Engine::InputEvent::PointerMove(FingerAt(++step)));
        app.Frame();
    }
    state.counters["splat_progress"] = splat.Progress();
    state.counters["completed"] = level->IsCompleted() ? 1.0 : 0.0;
}
BENCHMARK(BM_KitchenFloorFrameWhileMopping)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
