// One frame of the running game's loop: the engine systems the game always runs (UI, physics,
// collider input, animators, audio, render list onto the null renderer) built as the game builds
// them, over a scene of N active components, next to the bare component walk of the same scene.
// The systems should add little to the walk, and the cost of a component should not grow with
// the size of the world.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/runtime/Time.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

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

}  // namespace

BENCHMARK(BM_FrameBare)->Apply(Cases);
BENCHMARK(BM_FrameSystems)->Apply(Cases);

BENCHMARK_MAIN();
