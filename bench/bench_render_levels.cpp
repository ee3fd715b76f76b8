// What each shipped sub-level sends to GL in a frame, the figures that carry over to a phone whatever its
// GPU: the whole game plays every level headless by touch (the autoplay bot), and once each sub-level
// has been on screen for a second (the camera has reached its view, the HUD is up) one of its frames is
// rendered offscreen at 1080 x 1920 and its draw calls and state changes are taken. The same frame is
// then sent again a number of times to a recorder standing in for the driver (GlCallRecorder), which
// times our own submission (culling, sorting, batching, uniform values) without the driver's work.
//
// Counters: sub-levels seen, and over them the mean and the largest GL draw calls, state changes and
// submission time; ODDJOBS_BENCH_LEVELS=1 prints every sub-level's line as well.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDataDir.h"
#include "app/GameServices.h"
#include "autoplay/AutoplayBot.h"
#include "engine/di/ProjectContext.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/reflect/ContentError.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlCallRecorder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "game_flow/LevelLoader.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Frames a sub-level is on screen before its frame is taken: the camera's glide and the HUD's entry.
constexpr int kSettleFrames = 60;
constexpr int kSubmissions = 50;
constexpr int kShippedLevels = 30;

struct SubLevelFrame {
    std::string name;
    Engine::RenderStats stats;
    double submitMicroseconds = 0.0;
};

void BM_ShippedSubLevelFrames(benchmark::State& state) {
    std::vector<SubLevelFrame> frames;
    for (auto _ : state) {
        Engine::HeadlessPlatform::Options screen;
        screen.screenWidth = kWidth;
        screen.screenHeight = kHeight;
        Engine::Application app(std::make_unique<Engine::HeadlessPlatform>(screen));
        Engine::EngineSystems systems(app, Engine::EngineSystems::Options{true});
        std::string error;
        auto offscreen = Engine::OffscreenGlContext::Create(kWidth, kHeight, error);
        if (!offscreen) {
            state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
            return;
        }
        Engine::BuiltinShaders::Register();
        Engine::GlRenderer::Options rendererOptions;
        rendererOptions.contentDir = ODDJOBS_CONTENT_DIR;
        systems.render().SetRenderer(std::make_unique<Engine::GlRenderer>(rendererOptions), std::move(offscreen));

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
        Game::AutoplayBot::Options botOptions;
        botOptions.levels = kShippedLevels;
        Game::AutoplayBot bot(app, services.project().container(), botOptions);

        const Game::LevelInfo<>* seen = nullptr;
        int onScreen = 0;
        for (std::uint64_t frame = 0; frame < 400000 && !bot.finished() && !app.quitRequested(); ++frame) {
            app.Frame();
            Engine::Scene* game = services.scenes().GetSceneByName("Game");
            Engine::GameObject* levels = game ? game->Find("Levels") : nullptr;
            auto* loader = levels ? levels->GetComponent<Game::LevelLoader>() : nullptr;
            const Game::LevelInfo<>* level = loader ? loader->CurrentLevel() : nullptr;
            if (level != seen) {
                seen = level;
                onScreen = 0;
                continue;
            }
            if (!level || ++onScreen != kSettleFrames) continue;

            app.RequestRender();
            app.Frame();
            SubLevelFrame taken;
            taken.name = level->gameObject().name();
            taken.stats = systems.render().renderer().lastFrame();
            {
                Engine::GlCallRecorder recorder;
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < kSubmissions; ++i) systems.render().renderer().Render(app.world(), kWidth, kHeight);
                taken.submitMicroseconds =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                    kSubmissions;
            }
            frames.push_back(std::move(taken));
        }
        if (!bot.finished()) bot.Stop("the benchmark's frame limit came first");
        if (!bot.report().Passed()) std::fprintf(stderr, "%s\n", bot.report().Summary().c_str());
        state.counters["levels"] = bot.report().levelsPlayed();
    }
    if (frames.empty()) {
        state.SkipWithError("no sub-level came up");
        return;
    }
    double draws = 0, changes = 0, submit = 0;
    int maxDraws = 0, maxChanges = 0;
    double maxSubmit = 0;
    const bool print = std::getenv("ODDJOBS_BENCH_LEVELS") != nullptr;
    for (const SubLevelFrame& f : frames) {
        draws += f.stats.glDrawCalls;
        changes += f.stats.stateChanges();
        submit += f.submitMicroseconds;
        maxDraws = std::max(maxDraws, f.stats.glDrawCalls);
        maxChanges = std::max(maxChanges, f.stats.stateChanges());
        maxSubmit = std::max(maxSubmit, f.submitMicroseconds);
        if (print) {
            std::printf("%-28s draws %3d (3D %3d, UI %3d)  state changes %4d: programs %3d textures %3d blend %3d "
                        "depth %3d uniforms %4d  submit %.1f us\n",
                        f.name.c_str(), f.stats.glDrawCalls, f.stats.drawCalls, f.stats.uiDrawCalls,
                        f.stats.stateChanges(), f.stats.programBinds, f.stats.textureBinds, f.stats.blendChanges,
                        f.stats.depthChanges, f.stats.uniformUploads, f.submitMicroseconds);
        }
    }
    const double n = static_cast<double>(frames.size());
    state.counters["subLevels"] = n;
    state.counters["glDraws_mean"] = draws / n;
    state.counters["glDraws_max"] = maxDraws;
    state.counters["stateChanges_mean"] = changes / n;
    state.counters["stateChanges_max"] = maxChanges;
    state.counters["submit_us_mean"] = submit / n;
    state.counters["submit_us_max"] = maxSubmit;
}
BENCHMARK(BM_ShippedSubLevelFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
