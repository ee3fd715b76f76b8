/*
 * Measures what the debug overlay adds to a rendered frame by timing one scene twice, with the
 * overlay hidden and shown. Both benchmarks go through one function that builds a fresh
 * application, its engine systems and an offscreen OpenGL renderer, so the overlay flag is their
 * only difference. Setup order matters: the context comes first, then the built-in shaders, then
 * the material that looks one of them up by name.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/runtime/Application.h"
#include "engine/runtime/DebugOverlay.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

// A 1080 x 1920 offscreen frame of 50 lit cubes (so the scene tree has rows to draw), read back each
// time so the GPU work is inside the measurement; with and without the debug overlay open.
void Frame(benchmark::State& state, bool overlay) {
    Engine::HeadlessPlatform::Options options;
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>(options));
    Engine::EngineSystems::Options systemOptions;
    systemOptions.silentAudio = true;
    Engine::EngineSystems systems(app, systemOptions);
    std::string error;
    auto context = Engine::OffscreenGlContext::Create(1080, 1920, error);
    // Leaving here needs no cleanup of the shader registry, since nothing has been registered yet.
    if (!context) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    Engine::BuiltinShaders::Register();
    Engine::GlRenderer::Options rendererOptions;
    rendererOptions.contentDir = ODDJOBS_CONTENT_DIR;
    // The render system takes over both renderer and context, so the local context pointer is null
    // from here on.
    systems.render().SetRenderer(std::make_unique<Engine::GlRenderer>(rendererOptions), std::move(context));

    auto& scene = app.world().CreateScene("Bench");
    auto& camera = scene.CreateGameObject("Camera");
    camera.SetTag(Engine::Camera::kMainCameraTag);
    camera.AddComponent<Engine::Camera>();
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kLit));
    for (int i = 0; i < 50; ++i) {
        auto& cube = scene.CreateGameObject("Cube " + std::to_string(i));
        cube.AddComponent<Engine::MeshFilter>().SetPrimitive(Engine::PrimitiveType::Cube);
        cube.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
        // Ten columns by five rows, centred on x and y: cube 0 lands at (-4.5, -2, 12) and cube 49
        // at (4.5, 2, 12).
        cube.transform().SetPosition(Engine::Vector3(static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2.0f, 12.0f));
    }
    systems.debugOverlay().SetVisible(overlay);
    systems.debugOverlay().Inspect(&scene.root(1));
    for (auto _ : state) {
        app.RequestRender();
        app.Frame();
        benchmark::DoNotOptimize(systems.render().CaptureLastFrame());
    }
    // An overlay that never drew would pass for a free one, so that run is reported as an error.
    if (overlay && systems.debugOverlay().framesDrawn() == 0) state.SkipWithError("the overlay drew nothing");
    // The benchmark library may call this function several times per process, and each call
    // registers the shaders again.
    Engine::Shader::UnregisterAll();
}

void BM_FrameWithoutOverlay(benchmark::State& state) { Frame(state, false); }
void BM_FrameWithOverlay(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_FrameWithoutOverlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithOverlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
