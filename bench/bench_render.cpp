// A rendered frame at the phone's 1080 x 1920 on the offscreen context: a 3D scene of 200 lit objects
// under a full UI (a top bar of texts, a row of buttons with sprites and labels, a panel of a dozen
// icons and captions), against a bare frame that only clears, in the same run. Both end in glFinish,
// which is what a swap waits for here; nothing is read back. Target: the full frame under 3 times
// the bare one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/platform/PngFile.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlCallRecorder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/runtime/FrameWiring.h"

using Engine::Color;
using Engine::Color32;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Every C++ allocation of the process is counted, to show what a steady frame allocates (the GL
// driver's own mallocs are not C++ and stay out).
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

// GCC takes the malloc/free pair inside these replacements for a mismatch once they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A rounded white rectangle with a darker rim, the kind of sprite buttons and panels use.
std::shared_ptr<Engine::Texture2D> RoundedSprite(int side, int radius, Color32 rim) {
    auto texture = std::make_shared<Engine::Texture2D>(side, side, Color32(255, 255, 255, 0));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = std::max({static_cast<float>(radius - x), static_cast<float>(x - (side - 1 - radius)), 0.0f});
            const float dy = std::max({static_cast<float>(radius - y), static_cast<float>(y - (side - 1 - radius)), 0.0f});
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > static_cast<float>(radius)) continue;
            texture->SetPixel(x, y, d > static_cast<float>(radius) - 3.0f ? rim : Color32(255, 255, 255, 255));
        }
    }
    return texture;
}

// Everything a frame of the game draws, built once.
class RenderScene {
public:
    // cubesOnly: every object a cube, against the default mix of cubes, spheres, cylinders and capsules
    // (a few hundred vertices each), to tell geometry from per-object cost.
    explicit RenderScene(bool cubesOnly = false) {
        Engine::HeadlessPlatform::Options options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::HeadlessPlatform>(options));
        ui = std::make_unique<Engine::UISystem>(app->world(), app->input(), Engine::PlatformScreen(app->platform()));
        uiFrame = Engine::WireToFrame(*app, *ui);
        scene = &app->world().CreateScene("Bench");
        Engine::BuiltinShaders::Register();
        Engine::GlRenderer::Options rendererOptions;
        rendererOptions.contentDir = ODDJOBS_CONTENT_DIR;
        renderer = std::make_unique<Engine::GlRenderer>(rendererOptions);

        GameObject& cameraObject = scene->CreateGameObject("Camera");
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        cameraObject.AddComponent<Engine::Camera>().SetBackgroundColor(Color(0.2f, 0.3f, 0.45f, 1.0f));

        world3d = &scene->CreateGameObject("World");
        BuildObjects(*world3d, cubesOnly);
        uiRoot = &scene->CreateGameObject("UI");
        BuildUi(*uiRoot);
    }

    ~RenderScene() {
        renderer.reset();
        ui.reset();
        app.reset();
        Engine::Shader::UnregisterAll();
        Engine::Shader::globals().Clear();
    }

    void Frame() {
        ui->FitCanvasesToScreen();
        renderer->Render(app->world(), kWidth, kHeight);
    }

    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::UISystem> ui;
    Engine::Subscription uiFrame;
    Engine::Scene* scene = nullptr;
    std::unique_ptr<Engine::GlRenderer> renderer;
    GameObject* world3d = nullptr;
    GameObject* uiRoot = nullptr;

private:
    // 200 lit objects in a 10 x 20 block filling the view, a few materials among them.
    void BuildObjects(GameObject& parent, bool cubesOnly) {
        const Engine::PrimitiveType shapes[] = {Engine::PrimitiveType::Cube, Engine::PrimitiveType::Sphere,
                                                Engine::PrimitiveType::Cylinder, Engine::PrimitiveType::Capsule};
        std::shared_ptr<Engine::Material> materials[4];
        for (int m = 0; m < 4; ++m) {
            materials[m] = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kLit));
            materials[m]->SetColor(Color(0.4f + 0.15f * static_cast<float>(m), 0.7f, 0.9f - 0.2f * static_cast<float>(m), 1));
        }
        for (int i = 0; i < 200; ++i) {
            const int column = i % 10, row = i / 10;
            GameObject& go = scene->CreateGameObject("Object" + std::to_string(i), &parent);
            go.AddComponent<Engine::MeshFilter>().SetPrimitive(cubesOnly ? Engine::PrimitiveType::Cube : shapes[i % 4]);
            go.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(materials[(i / 4) % 4]);
            go.transform().SetPosition(Vector3(-9.0f + 2.0f * static_cast<float>(column),
                                               -19.0f + 2.0f * static_cast<float>(row), 34.0f + static_cast<float>(i % 3)));
            go.transform().SetEulerAngles(Vector3(static_cast<float>(i * 17 % 90), static_cast<float>(i * 31 % 360), 0));
            go.transform().SetLocalScale(Vector3(1.4f));
        }
    }

    GameObject& Canvas(GameObject& parent, const std::string& name, int order) {
        GameObject& go = scene->CreateGameObject(name, &parent);
        go.AddComponent<Engine::RectTransform>();
        go.AddComponent<Engine::Canvas>().SetSortingOrder(order);
        go.AddComponent<Engine::CanvasScaler>();  // 1080 x 1920 reference: scale 1 here
        return go;
    }

    // Anchored at the parent's bottom-left.
    GameObject& Element(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        GameObject& go = scene->CreateGameObject(name, &parent);
        auto& rt = go.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rt.SetPivot(Vector2(0.0f));
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return go;
    }

    Engine::Text& Label(GameObject& parent, const std::string& text, Vector2 position, Vector2 size, int fontSize,
                        Engine::TextAnchor alignment) {
        auto& label = Element(parent, "Label", position, size).AddComponent<Engine::Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetAlignment(alignment);
        return label;
    }

    void BuildUi(GameObject& root) {
        auto buttonSprite = RoundedSprite(64, 20, Color32(40, 60, 120, 255));
        auto iconSprite = RoundedSprite(32, 14, Color32(200, 120, 40, 255));

        GameObject& top = Canvas(root, "Top bar", 10);
        auto& bar = Element(top, "Bar", Vector2(0, 1760), Vector2(1080, 160)).AddComponent<Engine::Image>();
        bar.SetColor(Color(0.1f, 0.1f, 0.15f, 0.85f));
        const char* barTexts[] = {"Level 12", "Score 48 210", "Coins 1 375", "01:42"};
        for (int i = 0; i < 4; ++i) {
            Label(bar.gameObject(), barTexts[i], Vector2(20.0f + 265.0f * static_cast<float>(i), 40), Vector2(250, 80), 44,
                  Engine::TextAnchor::MiddleCenter)
                .SetColor(Color(1, 0.95f, 0.8f, 1));
        }

        GameObject& buttons = Canvas(root, "Buttons", 20);
        const char* buttonTexts[] = {"Play", "Shop", "Tasks", "Friends", "Settings", "Quit"};
        for (int i = 0; i < 6; ++i) {
            const float x = 40.0f + 340.0f * static_cast<float>(i % 3), y = 60.0f + 190.0f * static_cast<float>(i / 3);
            auto& image = Element(buttons, buttonTexts[i], Vector2(x, y), Vector2(320, 160)).AddComponent<Engine::Image>();
            image.SetTexture(buttonSprite);
            image.SetType(Engine::ImageType::Sliced);
            image.SetBorder(Engine::Vector4(20.0f));
            image.SetColor(Color(0.3f, 0.6f, 1.0f, 1));
            image.gameObject().AddComponent<Engine::Button>();
            Label(image.gameObject(), buttonTexts[i], Vector2(10, 10), Vector2(300, 140), 52, Engine::TextAnchor::MiddleCenter);
        }

        GameObject& panelCanvas = Canvas(root, "Panel", 30);
        auto& panel = Element(panelCanvas, "Panel", Vector2(90, 520), Vector2(900, 1100)).AddComponent<Engine::Image>();
        panel.SetTexture(buttonSprite);
        panel.SetType(Engine::ImageType::Sliced);
        panel.SetBorder(Engine::Vector4(20.0f));
        panel.SetColor(Color(0.95f, 0.95f, 1.0f, 1));
        panel.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.92f);
        Label(panel.gameObject(), "Today's jobs", Vector2(40, 980), Vector2(820, 90), 60, Engine::TextAnchor::MiddleCenter)
            .SetColor(Color(0.1f, 0.1f, 0.2f, 1));
        for (int i = 0; i < 12; ++i) {
            const float y = 900.0f - 75.0f * static_cast<float>(i);
            auto& icon = Element(panel.gameObject(), "Icon", Vector2(40, y), Vector2(64, 64)).AddComponent<Engine::Image>();
            icon.SetTexture(iconSprite);
            Label(panel.gameObject(), "Job " + std::to_string(i + 1) + ": polish the brass door knobs", Vector2(130, y),
                  Vector2(730, 64), 34, Engine::TextAnchor::MiddleLeft)
                .SetColor(Color(0.15f, 0.15f, 0.25f, 1));
        }
    }
};

std::unique_ptr<Engine::OffscreenGlContext> MakeContext(benchmark::State& state) {
    std::string error;
    auto context = Engine::OffscreenGlContext::Create(kWidth, kHeight, error);
    if (!context) state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
    return context;
}

double SecondsPerFrame(RenderScene& scene, Engine::OffscreenGlContext& context, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        scene.Frame();
        context.Finish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// CPU time of the whole process: on a software rasteriser the frame's work is spread over its
// threads, and this total moves less than the wall time when other programs share the machine.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// With ODDJOBS_BENCH_SHOTS naming a folder, the last measured frame of each variant goes there as a PNG,
// to compare what the frame looks like before and after a change to the renderer.
void WriteShot(Engine::OffscreenGlContext& context, const std::string& name) {
    const char* folder = std::getenv("ODDJOBS_BENCH_SHOTS");
    if (!folder || !*folder) return;
    std::string error;
    if (!Engine::PngFile::Write(std::string(folder) + "/" + name + ".png", context.ReadPixels(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

// The bare frame: the same renderer with only the camera left, so all it does is clear.
void BM_ClearFrame(benchmark::State& state) {
    auto context = MakeContext(state);
    if (!context) return;
    RenderScene scene;
    scene.world3d->SetActive(false);
    scene.uiRoot->SetActive(false);
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        scene.Frame();
        context->Finish();
    }
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times frames with the 3D objects and the UI switched on as asked, and measures the bare frame
// (both off) before and after in the same process, for the ratio.
void TimeFrames(benchmark::State& state, bool cubesOnly, bool withObjects, bool withUi) {
    auto context = MakeContext(state);
    if (!context) return;
    RenderScene scene(cubesOnly);
    auto show = [&](bool objects, bool ui) {
        scene.world3d->SetActive(objects);
        scene.uiRoot->SetActive(ui);
        SecondsPerFrame(scene, *context, 10);  // uploads and shader builds stay out of the timing
    };
    show(false, false);
    const double bareBefore = SecondsPerFrame(scene, *context, 60);
    show(withObjects, withUi);
    const std::uint64_t allocationsBefore = g_allocations.load();
    const double cpuBefore = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Frame();
        context->Finish();
    }
    const double full = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    const double cpu = (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    const double allocations = static_cast<double>(g_allocations.load() - allocationsBefore) /
                               static_cast<double>(state.iterations());
    const Engine::RenderStats stats = scene.renderer->lastFrame();
    WriteShot(*context, std::string(withObjects ? (cubesOnly ? "cubes" : "mixed") : "no3d") + (withUi ? "_ui" : ""));
    show(false, false);
    const double bare = 0.5 * (bareBefore + SecondsPerFrame(scene, *context, 60));
    state.counters["frame_ms"] = full * 1e3;
    state.counters["clear_ms"] = bare * 1e3;
    state.counters["ratio"] = full / bare;
    state.counters["cpu_ms"] = cpu * 1e3;  // every thread of the process, the rasteriser's among them
    state.counters["draws3d"] = stats.drawCalls;
    state.counters["tris3d"] = static_cast<double>(stats.triangles);
    state.counters["uiDraws"] = stats.uiDrawCalls;
    state.counters["uiQuads"] = stats.uiQuads;
    state.counters["uploads"] = stats.meshUploads + stats.textureUploads;
    state.counters["allocs"] = allocations;  // per frame
}

// The whole frame: the figure the target is about.
void BM_SceneAndUiFrame(benchmark::State& state) { TimeFrames(state, state.range(0) != 0, true, true); }
BENCHMARK(BM_SceneAndUiFrame)->ArgName("cubesOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its two halves, to see where the time goes.
void BM_SceneOnlyFrame(benchmark::State& state) { TimeFrames(state, state.range(0) != 0, true, false); }
BENCHMARK(BM_SceneOnlyFrame)->ArgName("cubesOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_UiOnlyFrame(benchmark::State& state) { TimeFrames(state, false, false, true); }
BENCHMARK(BM_UiOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU time of our own render submission for the full frame (200 objects and the full UI): the same
// frames sent to a recorder that stands in for the GL driver and only counts the calls (see
// GlCallRecorder), so what is timed is culling, sorting, batching, the UI's batch building and working
// out the uniform values, none of the driver's work. Target: 0.15 ms. The counters are one frame's GL
// work as sent: draw calls and state changes.
// uiTicking: one label's colour changes every frame, like a HUD's timer, so the UI is batched anew each
// frame; otherwise it keeps last frame's batches.
void Submit(benchmark::State& state, bool withObjects, bool withUi, bool uiTicking = false) {
    auto context = MakeContext(state);
    if (!context) return;
    RenderScene scene;
    scene.world3d->SetActive(withObjects);
    scene.uiRoot->SetActive(withUi);
    SecondsPerFrame(scene, *context, 3);  // programs, meshes and textures are made on the driver first
    Engine::Text* ticking = uiTicking ? scene.uiRoot->GetComponentInChildren<Engine::Text>() : nullptr;
    const std::uint64_t allocationsBefore = g_allocations.load();
    Engine::GlCallRecorder recorder;
    int uiBuilds = 0, frame = 0;
    for (auto _ : state) {
        if (ticking) ticking->SetColor(Color(1, 0.95f, (frame++ % 2) ? 0.8f : 0.7f, 1));
        scene.renderer->Render(scene.app->world(), kWidth, kHeight);
        uiBuilds += scene.renderer->lastFrame().uiBatchBuilds;
    }
    const double frames = static_cast<double>(state.iterations());
    const Engine::RenderStats& stats = scene.renderer->lastFrame();
    state.counters["glDraws"] = stats.glDrawCalls;
    state.counters["stateChanges"] = stats.stateChanges();
    state.counters["programs"] = stats.programBinds;
    state.counters["textures"] = stats.textureBinds;
    state.counters["blend"] = stats.blendChanges;
    state.counters["depth"] = stats.depthChanges;
    state.counters["uniforms"] = stats.uniformUploads;
    state.counters["otherCalls"] = static_cast<double>(recorder.counts().other) / frames;
    state.counters["uiBuilds"] = uiBuilds / frames;  // the share of frames that batched the UI anew
    state.counters["allocs"] = static_cast<double>(g_allocations.load() - allocationsBefore) / frames;
}
void BM_SubmitSceneAndUi(benchmark::State& state) { Submit(state, true, true); }
BENCHMARK(BM_SubmitSceneAndUi)->Unit(benchmark::kMicrosecond);
void BM_SubmitSceneAndTickingUi(benchmark::State& state) { Submit(state, true, true, true); }
BENCHMARK(BM_SubmitSceneAndTickingUi)->Unit(benchmark::kMicrosecond);
void BM_SubmitSceneOnly(benchmark::State& state) { Submit(state, true, false); }
BENCHMARK(BM_SubmitSceneOnly)->Unit(benchmark::kMicrosecond);
void BM_SubmitUiOnly(benchmark::State& state) { Submit(state, false, true); }
BENCHMARK(BM_SubmitUiOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
