/*
 * Drives a particle system by hand through Simulate and checks how many particles exist, where
 * they are and whether the system still plays. Make builds a component whose emission, speed and
 * ageing are neutralised, so a test switches on just the behaviour it measures. Time is moved by
 * explicit steps, which makes counts and positions predictable. Bursts are set before the first
 * step, because one at time zero fires within that step. Emit adds particles directly, without
 * waiting for the clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

using Engine::FloatRange;
using Engine::ParticleBurst;
using Engine::ParticleSimulationSpace;
using Engine::ParticleStopBehavior;
using Engine::ParticleSystem;
using Engine::Vector3;

namespace {

class ParticleSystemTest : public Tests::EngineFixture {
protected:
    // A system that only does what a test sets: no rate, long lives, motionless particles.
    ParticleSystem& Make(const char* name = "Particles", std::uint32_t seed = 7) {
        // The component plays from the moment it is added, so the setters below run on a live
        // system. The tests rely on nothing being emitted before their first Simulate or Emit
        // call.
        auto& go = Create(name);
        auto& system = go.AddComponent<ParticleSystem>();
        system.SetRandomSeed(seed);
        system.SetRateOverTime(0.0f);
        // Equal ends turn a range into a constant. 100 seconds outlasts the simulated time of the
        // tests that keep this value, so their counts change through emission, the cap or
        // clearing, not through age.
        system.SetStartLifetime({100.0f, 100.0f});
        system.SetStartSpeed({0.0f, 0.0f});
        return system;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirTime) {
    ParticleSystem& system = Make();
    system.SetDuration(1.0f);
    system.SetBursts({{0.5f, 20}, {0.0f, 30}});  // out of order on purpose
    ASSERT_TRUE(system.isPlaying());  // play on awake
    system.Simulate(0.25f);
    EXPECT_EQ(system.particleCount(), 30);
    system.Simulate(0.25f);  // up to, not including, 0.5
    EXPECT_EQ(system.particleCount(), 30);
    // Runs from 0.5 to 0.55 and fires the second burst: 30 + 20 = 50. A burst belongs to the step
    // that starts at or before its time and ends after it, so none is lost or doubled at a step
    // boundary.
    system.Simulate(0.05f);
    EXPECT_EQ(system.particleCount(), 50);
    system.Simulate(0.4f);
    EXPECT_EQ(system.particleCount(), 50);
    // One step across the loop point and into the next cycle's second burst.
    system.Simulate(0.7f);
    // The step goes from 0.95 to 1.65. The new cycle begins at 1.0 with 30 particles and adds 20
    // at 1.5, so 50 + 50 = 100, and the clock wraps to 1.65 - 1.0 = 0.65.
    EXPECT_EQ(system.particleCount(), 100);
    EXPECT_NEAR(system.time(), 0.65f, 1e-4f);

    // Not looping: after the duration nothing fires again.
    ParticleSystem& once = Make("Once");
    once.SetLooping(false);
    once.SetDuration(1.0f);
    once.SetBursts({{0.0f, 5}});
    // One step three times as long as the duration must still fire the burst a single time.
    once.Simulate(3.0f);
    EXPECT_EQ(once.particleCount(), 5);
    EXPECT_FALSE(once.isEmitting());
    EXPECT_TRUE(once.isPlaying());  // until its particles are gone
}

TEST_F(ParticleSystemTest, RateOverTimeAccumulatesFractionsAndRespectsTheCap) {
    struct Case {
        float rate;
        float step;
        int steps;
        int expected;
    };
    // Steps that are due less than one particle have to carry the remainder over: 10 per second in
    // steps of 0.03 is 0.3 a step, and 100 steps make 30. Rounding each step down would emit
    // nothing.
    for (const Case& c : {Case{10.0f, 0.1f, 10, 10}, Case{10.0f, 0.03f, 100, 30}, Case{3.0f, 1.0f / 60.0f, 120, 6},
                          Case{1000.0f, 0.5f, 1, 500}}) {
        ParticleSystem& system = Make();
        system.SetDuration(100.0f);
        system.SetRateOverTime(c.rate);
        for (int i = 0; i < c.steps; ++i) system.Simulate(c.step);
        // The tolerance of one covers float error in the running sum, which can leave the last
        // particle just short of due.
        EXPECT_NEAR(system.particleCount(), c.expected, 1) << c.rate << " per second in steps of " << c.step;
    }
    ParticleSystem& capped = Make("Capped");
    capped.SetMaxParticles(25);
    capped.SetBursts({{0.0f, 40}});
    capped.SetRateOverTime(100.0f);
    // Burst and rate together ask for 40 + 100 = 140 particles, and the cap holds for both
    // sources.
    capped.Simulate(1.0f);
    EXPECT_EQ(capped.particleCount(), 25);
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeRunsOut) {
    ParticleSystem& system = Make();
    system.SetStartLifetime({1.0f, 2.0f});
    system.SetBursts({{0.0f, 200}});
    system.SetLooping(false);
    system.SetDuration(1.0f);
    system.Simulate(0.01f);
    ASSERT_EQ(system.particleCount(), 200);
    for (const auto& p : system.particles()) {
        EXPECT_GE(p.startLifetime, 1.0f);
        EXPECT_LE(p.startLifetime, 2.0f);
    }
    system.Simulate(0.98f);  // just under the shortest possible life
    EXPECT_EQ(system.particleCount(), 200);
    // Total time is now 0.01 + 0.98 + 0.5 = 1.49, in the middle of the 1 to 2 second range, so
    // some particles have died and some have not. The one second duration is over as well, but the
    // survivors keep the system playing.
    system.Simulate(0.5f);
    EXPECT_GT(system.particleCount(), 0);
    EXPECT_LT(system.particleCount(), 200);
    EXPECT_TRUE(system.isPlaying());
    // At 2.09 seconds even the longest possible life of 2 is over.
    system.Simulate(0.6f);
    EXPECT_EQ(system.particleCount(), 0);
    // A finished run whose particles are gone is no longer playing.
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
    ParticleSystem& system = Make();
    system.SetGravityModifier(2.0f);
    system.Emit(1);
    const int steps = 100;
    for (int i = 0; i < steps; ++i) system.Simulate(0.01f);
    const auto& p = system.particles().at(0);
    // The start speed is zero, so the velocity is gravity alone: 100 steps of 0.01 make one second
    // at 2 * kGravity.
    EXPECT_NEAR(p.velocity.y, 2.0f * ParticleSystem::kGravity, 1e-3f);
    // Semi-implicit Euler: the sum of the velocities after each step.
    const float expected = 2.0f * ParticleSystem::kGravity * 0.01f * 0.01f * (steps * (steps + 1) / 2.0f);
    EXPECT_NEAR(p.position.y, expected, 1e-3f);
    EXPECT_FLOAT_EQ(p.position.x, 0.0f);

    ParticleSystem& floating = Make("Floating");
    floating.Emit(1);
    floating.Simulate(1.0f);
    EXPECT_EQ(floating.particles().at(0).position, Vector3(0.0f));
}

TEST_F(ParticleSystemTest, StopAndEmissionOffEndEmissionButNotNecessarilyTheParticles) {
    ParticleSystem& system = Make();
    system.SetRateOverTime(50.0f);
    system.Simulate(0.2f);
    // 50 per second for 0.2 seconds is 10 particles a step, the unit in which the later counts
    // grow.
    ASSERT_EQ(system.particleCount(), 10);

    system.SetEmissionEnabled(false);
    system.Simulate(0.2f);
    EXPECT_EQ(system.particleCount(), 10);
    EXPECT_FALSE(system.isEmitting());
    system.SetEmissionEnabled(true);
    system.Simulate(0.2f);
    // 20 and not 30: the time spent with emission off is not made up for afterwards.
    EXPECT_EQ(system.particleCount(), 20);

    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    system.Simulate(0.2f);
    EXPECT_EQ(system.particleCount(), 20);  // they live on, none are added

    system.Play();
    system.Simulate(0.2f);
    EXPECT_EQ(system.particleCount(), 30);
    system.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    system.Simulate(0.2f);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameParticles) {
    // The deduced return type drops any reference, so each run hands back its own copy of the
    // particles.
    const auto run = [&](std::uint32_t seed) {
        ParticleSystem& system = Make("Seeded", seed);
        system.SetStartSpeed({1.0f, 4.0f});
        system.SetStartSize({0.1f, 0.5f});
        system.SetStartColor({Engine::Color(1, 0, 0, 1), Engine::Color(0, 0, 1, 1)});
        system.SetShapeRadius(0.5f);
        system.SetBursts({{0.0f, 20}});
        system.SetRateOverTime(30.0f);
        for (int i = 0; i < 30; ++i) system.Simulate(1.0f / 60.0f);
        return system.particles();
    };
    const auto a = run(42);
    const auto b = run(42);
    const auto c = run(43);
    ASSERT_EQ(a.size(), b.size());
    // Half a second at 30 per second adds about 15 to the burst of 20, so more than 20 shows that
    // the rate took part in the replay too.
    ASSERT_GT(a.size(), 20u);
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].velocity, b[i].velocity) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
        differs = differs || a[i].position != c[i].position;
    }
    EXPECT_TRUE(differs);
    // Start values stay inside their ranges.
    for (const auto& p : a) {
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.5f);
        // No gravity is set, so the velocity still has the length of the start speed. The margin
        // below absorbs rounding.
        const float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y +
                                      p.velocity.z * p.velocity.z);
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
    }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheSystemMoves) {
    ParticleSystem& local = Make("Local");
    ParticleSystem& world = Make("World");
    world.SetSimulationSpace(ParticleSimulationSpace::World);
    // Both particles are born while the objects stand at the origin and have no speed, so any
    // difference after the move comes from the simulation space.
    local.Emit(1);
    world.Emit(1);
    for (ParticleSystem* s : {&local, &world}) s->transform().SetPosition(Vector3(5, 0, 0));
    EXPECT_EQ(local.WorldPosition(local.particles().at(0)), Vector3(5, 0, 0));
    EXPECT_EQ(world.WorldPosition(world.particles().at(0)), Vector3(0, 0, 0));
}

TEST_F(ParticleSystemTest, BadSettingsAreRejectedAndTheTypeIsAuthorable) {
    ParticleSystem& system = Make();
    // The rejected inputs are a range with its minimum above its maximum, a negative rate, a
    // negative burst count, a zero duration and a negative cap.
    EXPECT_THROW(system.SetStartLifetime({2.0f, 1.0f}), std::invalid_argument);
    EXPECT_THROW(system.SetRateOverTime(-1.0f), std::invalid_argument);
    EXPECT_THROW(system.SetBursts({{0.0f, -3}}), std::invalid_argument);
    EXPECT_THROW(system.SetDuration(0.0f), std::invalid_argument);
    EXPECT_THROW(system.SetMaxParticles(-1), std::invalid_argument);
    EXPECT_NE(Engine::TypeRegistry::Find("ParticleSystem"), nullptr);
}
