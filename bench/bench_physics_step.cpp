// One physics step with N pairs in lasting contact: balls resting on a floor (solid contacts) and balls
// sitting in trigger boxes (overlaps). Nothing begins or ends, so the step's cost is the simulation
// plus the contact bookkeeping that finds every pair still there; that bookkeeping should add nothing
// per step beyond a walk over the contact points.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

void BM_PhysicsStepLastingContacts(benchmark::State& state) {
    const int pairs = static_cast<int>(state.range(0));
    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
    Engine::Scene& scene = app.world().CreateScene("Bench");
    Engine::PhysicsWorld physics(app.world());

    Engine::GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<Engine::BoxCollider>().SetSize({4.0f * static_cast<float>(pairs), 1.0f, 4.0f});
    floor.transform().SetPosition({2.0f * static_cast<float>(pairs), -0.5f, 0.0f});
    for (int i = 0; i < pairs; ++i) {
        const float x = 4.0f * static_cast<float>(i);
        // Resting on the floor.
        Engine::GameObject& ball = scene.CreateGameObject("Ball");
        ball.transform().SetPosition({x, 0.5f, 0.0f});
        ball.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
        ball.AddComponent<Engine::Rigidbody>();
        // Held inside a trigger, out of gravity's reach.
        Engine::GameObject& zone = scene.CreateGameObject("Zone");
        zone.transform().SetPosition({x, 5.0f, 0.0f});
        Engine::BoxCollider& box = zone.AddComponent<Engine::BoxCollider>();
        box.SetSize({2.0f, 2.0f, 2.0f});
        box.SetIsTrigger(true);
        Engine::GameObject& held = scene.CreateGameObject("Held");
        held.transform().SetPosition({x, 5.0f, 0.0f});
        held.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
        held.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    }
    for (int i = 0; i < 120; ++i) physics.Step(0.02f);  // let the balls settle and the pairs begin

    for (auto _ : state) physics.Step(0.02f);
    state.counters["pairs"] = 2.0 * pairs;
}
BENCHMARK(BM_PhysicsStepLastingContacts)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
