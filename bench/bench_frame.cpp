// One frame of the engine's loop with a scene about the size of a busy level: 10 000 active
// components ticking and 1 000 tweens running. The phone's frame budget is 16.7 ms; the engine's
// share of it should stay under 0.5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

// A typical small behaviour: reads the clock and nudges a value each frame.
class Ticker : public Engine::Component {
public:
    float accumulated = 0.0f;

protected:
    void Update() override { accumulated += 0.016f; }
};

void BM_Frame(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
    Engine::Scene& scene = app.world().CreateScene("Bench");

    // Ten components to an object, as in authored prefabs; at least one object per tween.
    std::vector<Engine::Transform*> transforms;
    const int objects = std::max(components / 10, tweens);
    for (int i = 0; i < objects; ++i) {
        Engine::GameObject& go = scene.CreateGameObject("Object");
        if (i < components / 10) {
            for (int c = 0; c < 10; ++c) go.AddComponent<Ticker>();
        }
        transforms.push_back(&go.transform());
    }
    // Tweens long enough to stay running for the whole measurement.
    for (int i = 0; i < tweens; ++i) {
        Engine::Transform& t = *transforms[static_cast<std::size_t>(i) % transforms.size()];
        if (i % 2 == 0) {
            Engine::Tweens::Move(t, Engine::Vector3(10.0f, 0.0f, 0.0f), 1.0e6f);
        } else {
            Engine::Tweens::Scale(t, 2.0f, 1.0e6f);
        }
    }
    app.Frame();  // everything starts

    for (auto _ : state) app.Frame();

    state.counters["components"] = static_cast<double>(app.world().componentCount());
    state.counters["tweens"] = static_cast<double>(Engine::Tweens::ActiveCount(app.tweens()));
}

}  // namespace

BENCHMARK(BM_Frame)->Args({10000, 1000})->Args({10000, 0})->Args({0, 1000})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
