/*
 * Simulates particles on the CPU and spawns new ones from a rate, timed bursts or direct Emit
 * calls. Each frame Update passes the clock's delta to Simulate, which first ages and moves live
 * particles, then walks the emission cycle through EmitSpan, Emit and EmitOne. Play and Stop reset
 * the cycle time and the emission debt, while the particles live on separately and keep being
 * simulated after emission ends. Positions and velocities are stored in the current simulation
 * space, so readers go through WorldPosition.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

void CheckRange(const char* what, const FloatRange& range, float lowest) {
    if (!range.IsValid() || !std::isfinite(range.min) || !std::isfinite(range.max) || range.min < lowest) {
        throw std::invalid_argument(std::string("ParticleSystem: ") + what + " " + range.ToString() +
                                    " must be an ordered range from " + std::to_string(lowest) + " up");
    }
}

void CheckAtLeast(const char* what, float value, float lowest) {
    // NaN compares false with everything, so the range test alone would let it through; isfinite
    // catches it. Callers check before they store, so a rejected value leaves the old setting in
    // place.
    if (!std::isfinite(value) || value < lowest) {
        throw std::invalid_argument(std::string("ParticleSystem: ") + what + " " + std::to_string(value) +
                                    " must be at least " + std::to_string(lowest));
    }
}

}  // namespace

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& b) { b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }

void ColorRange::Reflect(TypeBuilder<ColorRange>& b) { b.Field("min", &ColorRange::min).Field("max", &ColorRange::max); }

void ParticleSystem::SetRateOverTime(float particlesPerSecond) {
    CheckAtLeast("rateOverTime", particlesPerSecond, 0.0f);
    m_rateOverTime = particlesPerSecond;
}

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts) {
    for (const ParticleBurst& burst : bursts) {
        CheckAtLeast("burst time", burst.time, 0.0f);
        if (burst.count < 0) {
            throw std::invalid_argument("ParticleSystem: burst count " + std::to_string(burst.count) + " is negative");
        }
    }
    // The stable sort keeps bursts with equal times in the order given. EmitSpan tests every burst
    // by its time, so the order matters only for which burst takes the remaining room under the
    // particle cap.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    m_bursts = std::move(bursts);
}

void ParticleSystem::SetDuration(float seconds) {
    // A zero-length cycle would loop forever inside one step.
    CheckAtLeast("duration", seconds, 0.05f);
    m_duration = seconds;
}

void ParticleSystem::SetStartLifetime(FloatRange seconds) {
    // A lifetime of zero is accepted here; EmitOne discards a particle that draws it.
    CheckRange("startLifetime", seconds, 0.0f);
    m_startLifetime = seconds;
}

void ParticleSystem::SetStartSize(FloatRange size) {
    CheckRange("startSize", size, 0.0f);
    m_startSize = size;
}

void ParticleSystem::SetSimulationSpace(ParticleSimulationSpace space) {
    if (space == m_simulationSpace) return;
    // Live particles keep their place in the world across the change.
    if (isActiveAndEnabled() || !m_particles.empty()) {
        const Transform& t = transform();
        for (Particle& p : m_particles) {
            if (space == ParticleSimulationSpace::World) {
                p.position = t.TransformPoint(p.position);
                p.velocity = t.TransformVector(p.velocity);
            } else {
                p.position = t.InverseTransformPoint(p.position);
                p.velocity = t.InverseTransformVector(p.velocity);
            }
        }
    }
    // Switched only after the loop, because the stored positions and velocities must always match
    // the space this field names.
    m_simulationSpace = space;
}

void ParticleSystem::SetMaxParticles(int count) {
    if (count < 0) throw std::invalid_argument("ParticleSystem: maxParticles " + std::to_string(count) + " is negative");
    m_maxParticles = count;
    // Cuts from the back of the list, which is not necessarily the newest particles, since
    // Simulate moves the last one into gaps.
    if (static_cast<int>(m_particles.size()) > count) m_particles.resize(static_cast<std::size_t>(count));
}

void ParticleSystem::SetShapeAngle(float degrees) {
    CheckAtLeast("shapeAngle", degrees, 0.0f);
    // At 180 degrees the cone covers every direction, and EmitOne takes the sphere path.
    m_shapeAngle = std::min(degrees, 180.0f);
}

void ParticleSystem::SetShapeRadius(float radius) {
    CheckAtLeast("shapeRadius", radius, 0.0f);
    m_shapeRadius = radius;
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    m_randomSeed = seed;
    // The generator is reseeded when the next particle is emitted, not here. Live particles are
    // unaffected.
    m_seeded = false;
}

// A finished one-shot system can still count as playing while its last particles live, so
// m_finished is tested as well.
bool ParticleSystem::isEmitting() const { return m_playing && m_emissionEnabled && !m_finished; }

void ParticleSystem::Awake() {
    if (m_playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Runs on after Stop while particles remain, so that they age out instead of freezing.
    if (m_playing || !m_particles.empty()) Simulate(gameObject().world().clock().deltaTime());
}

void ParticleSystem::Play() {
    // Calling Play during a running cycle changes nothing. Once a one-shot cycle has finished, it
    // restarts even if old particles are still alive, and those are kept.
    if (m_playing && !m_finished) return;
    m_playing = true;
    m_finished = false;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
    // A fixed seed replays the same particles on every Play.
    m_seeded = false;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    m_playing = false;
    m_finished = false;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::SeedIfNeeded() {
    if (m_seeded) return;
    // Seed 0 means a new seed drawn from the shared generator, so each Play differs; any other
    // value repeats the sequence.
    m_random.Seed(m_randomSeed != 0 ? m_randomSeed : static_cast<std::uint32_t>(Random::Shared().Range(1, 0x7fffffff)));
    m_seeded = true;
}

void ParticleSystem::Emit(int count) {
    // Works whether or not the system is playing or emission is enabled. A negative count emits
    // nothing, and requests beyond the cap are dropped.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    SeedIfNeeded();
    // The order and number of random draws below decide what a fixed seed reproduces, so
    // reordering them, or adding one, changes every seeded effect.
    Particle p;
    Vector3 direction;
    if (m_shape == ParticleShape::Sphere || m_shapeAngle >= 180.0f) {
        direction = m_random.OnUnitSphere();
    } else {
        // Uniform over the spherical cap around +Y: cos(polar angle) uniform in [cos(angle), 1], the
        // azimuth from a point of the unit circle (no trigonometry per particle).
        const float cosMax = std::cos(m_shapeAngle * Mathf::Deg2Rad);
        // For an angle of 60 degrees cosMax is 0.5, so y lies between 0.5 and 1; y = 0.5 gives r
        // of about 0.866, the rim of the cone. An angle of 0 gives y = 1 and r = 0, straight along
        // +Y.
        const float y = m_random.Range(cosMax, 1.0f);
        Vector2 around = m_random.InsideUnitCircle();
        const float length = glm::length(around);
        // A point almost at the centre has no usable direction, so +X stands in and the division
        // by zero is avoided.
        around = length > 1e-6f ? around / length : Vector2(1.0f, 0.0f);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        direction = Vector3(around.x * r, y, around.y * r);
    }
    const Vector3 offset = m_shapeRadius > 0.0f ? m_random.InsideUnitSphere() * m_shapeRadius : Vector3(0.0f);
    const float speed = m_random.Range(m_startSpeed.min, m_startSpeed.max);
    p.size = m_random.Range(m_startSize.min, m_startSize.max);
    p.startLifetime = m_random.Range(m_startLifetime.min, m_startLifetime.max);
    p.remainingLifetime = p.startLifetime;
    // One random factor blends the whole colour, so results lie on the line between min and max
    // rather than varying per channel.
    p.color = Color::LerpUnclamped(m_startColor.min, m_startColor.max, m_random.Value());
    // World particles are placed through the transform once, at birth, and do not follow the
    // object afterwards. Local ones stay relative to it and move with it.
    if (m_simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    if (p.remainingLifetime > 0.0f) m_particles.push_back(p);
}

// Emission over the cycle time [from, to): the rate's share and every burst whose time lies inside.
void ParticleSystem::EmitSpan(float from, float to) {
    // While emission is off no debt builds up, so turning it on again does not release a backlog.
    if (!m_emissionEnabled) return;
    for (const ParticleBurst& burst : m_bursts) {
        // The half-open span makes a burst on a step boundary fire once: at time 0.5 it is skipped
        // by [0.4, 0.5) and fired by [0.5, 0.6).
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    // The fraction carries over so that the rate holds at any frame length. At 10 per second and
    // steps of 0.25, the first step owes 2.5, emits 2 and keeps 0.5; the next owes 3 and emits 3.
    m_emitDebt += m_rateOverTime * (to - from);
    const int whole = static_cast<int>(std::floor(m_emitDebt));
    m_emitDebt -= static_cast<float>(whole);
    // Particles the cap refuses are not owed later.
    Emit(whole);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0f)) return;

    // Age and move the particles that exist, then emit: a particle born in this step starts at its
    // origin with its full lifetime.
    Vector3 gravity(0.0f, kGravity * m_gravityModifier, 0.0f);
    if (m_simulationSpace == ParticleSimulationSpace::Local && m_gravityModifier != 0.0f) {
        // Gravity points down in the world, so for local particles it is turned into the object's
        // space, once per step for all of them.
        gravity = transform().InverseTransformDirection(gravity);
    }
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0.0f) {
            // Order is not part of the contract (the renderer sorts), so the last one fills the gap.
            p = m_particles.back();
            m_particles.pop_back();
            // The index stays put so that the particle just moved into this slot gets its own step
            // too.
            continue;
        }
        // Velocity is updated before position, so this step's gravity already affects the
        // movement; swapping the two lines would change every path.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }

    // Nothing more to emit, but the particles above were still moved. A finished system stops
    // playing only when its last particle is gone.
    if (!m_playing || m_finished) {
        if (m_finished && m_particles.empty()) {
            m_playing = false;
            m_finished = false;
        }
        return;
    }
    float remaining = seconds;
    // Splits the step at the end of each cycle so that no burst is missed. With a duration of 1, a
    // time of 0.9 and a step of 0.3, it emits over [0.9, 1.0), wraps, then emits over [0, 0.2).
    while (remaining > 0.0f) {
        const float step = std::min(remaining, m_duration - m_time);
        EmitSpan(m_time, m_time + step);
        m_time += step;
        remaining -= step;
        if (m_time >= m_duration) {
            if (m_looping) {
                // The emission debt is not reset here, so the rate runs smoothly across loops.
                m_time = 0.0f;
            } else {
                m_time = m_duration;
                m_finished = true;
                break;
            }
        }
    }
    // Covers a cycle that ends with nothing alive; otherwise the system would count as playing
    // until the next step.
    if (m_finished && m_particles.empty()) {
        m_playing = false;
        m_finished = false;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return m_simulationSpace == ParticleSimulationSpace::World ? particle.position
                                                                : transform().TransformPoint(particle.position);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& b) {
    EnumType<ParticleSimulationSpace>(
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    EnumType<ParticleShape>({{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}});
    // Settings are registered with their setters rather than as raw fields, so values written
    // through them get the same range checks, burst sorting and space conversion as calls from
    // code.
    b.Property("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration)
        .Property("looping", &ParticleSystem::looping, &ParticleSystem::SetLooping)
        .Property("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::SetPlayOnAwake)
        .Property("startLifetime", &ParticleSystem::startLifetime, &ParticleSystem::SetStartLifetime)
        .Property("startSpeed", &ParticleSystem::startSpeed, &ParticleSystem::SetStartSpeed)
        .Property("startSize", &ParticleSystem::startSize, &ParticleSystem::SetStartSize)
        .Property("startColor", &ParticleSystem::startColor, &ParticleSystem::SetStartColor)
        .Property("gravityModifier", &ParticleSystem::gravityModifier, &ParticleSystem::SetGravityModifier)
        .Property("simulationSpace", &ParticleSystem::simulationSpace, &ParticleSystem::SetSimulationSpace)
        .Property("maxParticles", &ParticleSystem::maxParticles, &ParticleSystem::SetMaxParticles)
        .Property("emission", &ParticleSystem::emissionEnabled, &ParticleSystem::SetEmissionEnabled)
        .Property("rateOverTime", &ParticleSystem::rateOverTime, &ParticleSystem::SetRateOverTime)
        .Property("bursts", &ParticleSystem::bursts, &ParticleSystem::SetBursts)
        .Property("shape", &ParticleSystem::shape, &ParticleSystem::SetShape)
        .Property("shapeAngle", &ParticleSystem::shapeAngle, &ParticleSystem::SetShapeAngle)
        .Property("shapeRadius", &ParticleSystem::shapeRadius, &ParticleSystem::SetShapeRadius)
        .Property("randomSeed", &ParticleSystem::randomSeed, &ParticleSystem::SetRandomSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

}  // namespace Engine

ENGINE_RECORD(Engine::ParticleBurst)
ENGINE_RECORD(Engine::ColorRange)
ENGINE_COMPONENT(Engine::ParticleSystem)
