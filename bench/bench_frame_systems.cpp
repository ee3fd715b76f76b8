// One frame of the running game's loop: the engine systems the game always runs (UI, physics,
// collider input, animators, audio, render list onto the null renderer) built as the game builds
// them, over a scene of N active components, next to the bare component walk of the same scene.
// The systems should add little to the walk, and the cost of a component should not grow with
// the size of the world. BM_FrameIdleHud: the same frame over N canvases, each a full HUD (a top bar of
// labels, a row of buttons, a panel of icons and captions) in which nothing changes: no canvas should
// fit again, so the frame should cost the same whatever N is.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/runtime/Time.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

// A behaviour that only nudges a value each frame.
class Ticker : public Engine::Component {
public:
    float accumulated = 0.0f;

protected:
    void Update() override { accumulated += 0.016f; }
};

// A behaviour that reads the frame's time, as most gameplay code does.
class ClockReader : public Engine::Component {
public:
    float accumulated = 0.0f;

protected:
    void Update() override { accumulated += Engine::Time::deltaTime(); }
};

enum Kind { kTicker = 0, kClockReader = 1 };

void Populate(Engine::Scene& scene, int components, int perObject, int kind) {
    const int objects = components / perObject;
    for (int i = 0; i < objects; ++i) {
        Engine::GameObject& go = scene.CreateGameObject("Object");
        for (int c = 0; c < perObject; ++c) {
            if (kind == kClockReader) {
                go.AddComponent<ClockReader>();
            } else {
                go.AddComponent<Ticker>();
            }
        }
    }
}

// Args: components, components per object, kind (0 = ticker, 1 = reads the frame time).
void RunFrames(benchmark::State& state, bool withSystems) {
    const int components = static_cast<int>(state.range(0));
    const int perObject = static_cast<int>(state.range(1));
    const int kind = static_cast<int>(state.range(2));
    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
    std::unique_ptr<Engine::EngineSystems> systems;
    if (withSystems) systems = std::make_unique<Engine::EngineSystems>(app, Engine::EngineSystems::Options{true});
    Engine::Scene& scene = app.world().CreateScene("Bench");
    Populate(scene, components, perObject, kind);
    app.Frame();  // everything starts
    app.Frame();

    for (auto _ : state) app.Frame();

    const double n = static_cast<double>(app.world().componentCount());
    state.counters["components"] = n;
    state.counters["per_component"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(kind == kClockReader ? "reads time" : "ticker");
}

void BM_FrameBare(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameSystems(benchmark::State& state) { RunFrames(state, true); }

void Cases(benchmark::internal::Benchmark* b) {
    for (int kind : {kTicker, kClockReader}) {
        for (int perObject : {1, 10}) {
            for (int components : {1000, 100000}) b->Args({components, perObject, kind});
        }
    }
    b->ArgNames({"components", "per_object", "reads_time"})->Unit(benchmark::kMicrosecond);
}

// Anchored at the parent's bottom-left.
Engine::GameObject& Element(Engine::Scene& scene, Engine::GameObject& parent, Engine::Vector2 position,
                            Engine::Vector2 size) {
    Engine::GameObject& go = scene.CreateGameObject("Element", &parent);
    auto& rt = go.AddComponent<Engine::RectTransform>();
    rt.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(0.0f));
    rt.SetPivot(Engine::Vector2(0.0f));
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
}

void Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& text, Engine::Vector2 position,
           Engine::Vector2 size) {
    auto& label = Element(scene, parent, position, size).AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(40);
}

// One canvas of 46 elements: 4 labels on a bar, 6 buttons with labels, a panel of 12 icons and captions.
void BuildHud(Engine::Scene& scene, int index) {
    Engine::GameObject& canvas = scene.CreateGameObject("Hud " + std::to_string(index));
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>().SetSortingOrder(index);
    canvas.AddComponent<Engine::CanvasScaler>();
    Engine::GameObject& bar = Element(scene, canvas, {0, 1760}, {1080, 160});
    bar.AddComponent<Engine::Image>();
    for (int i = 0; i < 4; ++i) Label(scene, bar, "Score 48 210", {20.0f + 265.0f * static_cast<float>(i), 40}, {250, 80});
    for (int i = 0; i < 6; ++i) {
        const float x = 40.0f + 340.0f * static_cast<float>(i % 3), y = 60.0f + 190.0f * static_cast<float>(i / 3);
        Engine::GameObject& button = Element(scene, canvas, {x, y}, {320, 160});
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>();
        Label(scene, button, "Play", {10, 10}, {300, 140});
    }
    Engine::GameObject& panel = Element(scene, canvas, {90, 520}, {900, 1100});
    panel.AddComponent<Engine::Image>();
    for (int i = 0; i < 12; ++i) {
        const float y = 900.0f - 75.0f * static_cast<float>(i);
        Element(scene, panel, {40, y}, {64, 64}).AddComponent<Engine::Image>();
        Label(scene, panel, "Job: polish the brass door knobs", {130, y}, {730, 64});
    }
}

// Args: canvases. The engine systems' frame with nothing else in the world.
void BM_FrameIdleHud(benchmark::State& state) {
    const int canvases = static_cast<int>(state.range(0));
    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
    Engine::EngineSystems systems(app, Engine::EngineSystems::Options{true});
    Engine::Scene& scene = app.world().CreateScene("Bench");
    for (int i = 0; i < canvases; ++i) BuildHud(scene, i);
    app.Frame();
    app.Frame();
    const std::uint64_t fitsBefore = systems.ui().canvasFitCount();

    for (auto _ : state) app.Frame();

    state.counters["components"] = static_cast<double>(app.world().componentCount());
    state.counters["fits_per_frame"] = static_cast<double>(systems.ui().canvasFitCount() - fitsBefore) /
                                       static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_FrameBare)->Apply(Cases);
BENCHMARK(BM_FrameSystems)->Apply(Cases);
BENCHMARK(BM_FrameIdleHud)->ArgName("canvases")->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
