#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Range.h"
#include "engine/scene/Component.h"

namespace Engine {

class Material;
template <class T>
class TypeBuilder;

// `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;

    bool operator==(const ParticleBurst&) const = default;
    static void Reflect(TypeBuilder<ParticleBurst>& b);
};

// A start colour picked uniformly between two colours (equal ends: a constant).
struct ColorRange {
    Color min = Color::white;
    Color max = Color::white;

    bool operator==(const ColorRange&) const = default;
    static void Reflect(TypeBuilder<ColorRange>& b);
};

enum class ParticleSimulationSpace {
    Local,  // particles move with the system's transform
    World,  // particles stay where they were emitted when the system moves
};

// Where particles start and which way they fly: from a random point within shapeRadius of the
// system's origin, along a random direction inside a cone of shapeAngle degrees around the
// transform's up (+Y); 180 degrees gives every direction.
enum class ParticleShape { Cone, Sphere };

enum class ParticleStopBehavior {
    StopEmitting,          // live particles finish their lives
    StopEmittingAndClear,  // live particles vanish at once
};

// CPU particles drawn as camera-facing quads. Each enabled system steps itself in Update with the
// scaled frame time: during `duration` seconds (repeating while looping) it emits rateOverTime particles
// a second and its bursts, up to maxParticles alive; each particle gets a start lifetime, speed, size
// and colour from its ranges, falls with gravity * gravityModifier ((0, -9.81, 0) scaled), and dies
// when its lifetime runs out. Every random draw comes from the system's own generator, seeded from
// randomSeed (or, when it is 0, from the shared generator at the first emission), so a run replays.
//
// The renderer draws it in the transparent pass with its material ("Particles" shader, blend factors
// from the material; the default is alpha blended), colour = particle colour x _Color x _MainTex.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position{0.0f};  // in the simulation space
        Vector3 velocity{0.0f};
        Color color = Color::white;
        float size = 1.0f;
        float startLifetime = 1.0f;
        float remainingLifetime = 1.0f;
    };

    static constexpr float kGravity = -9.81f;

    // Playback.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    // Steps the simulation by `seconds` (Update does it with its world's deltaTime while playing or while
    // particles remain).
    void Simulate(float seconds);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Playing: started and not stopped, or a finished non-looping run whose particles still live.
    bool isPlaying() const { return m_playing; }
    // Playing and emission on and, for a non-looping system, still inside its duration.
    bool isEmitting() const;
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // Emission.
    bool emissionEnabled() const { return m_emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { m_emissionEnabled = enabled; }
    float rateOverTime() const { return m_rateOverTime; }
    void SetRateOverTime(float particlesPerSecond);
    const std::vector<ParticleBurst>& bursts() const { return m_bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts);

    // Main settings.
    float duration() const { return m_duration; }
    void SetDuration(float seconds);
    bool looping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    const FloatRange& startLifetime() const { return m_startLifetime; }
    void SetStartLifetime(FloatRange seconds);
    const FloatRange& startSpeed() const { return m_startSpeed; }
    void SetStartSpeed(FloatRange speed) { m_startSpeed = speed; }
    const FloatRange& startSize() const { return m_startSize; }
    void SetStartSize(FloatRange size);
    const ColorRange& startColor() const { return m_startColor; }
    void SetStartColor(ColorRange color) { m_startColor = color; }
    float gravityModifier() const { return m_gravityModifier; }
    void SetGravityModifier(float modifier) { m_gravityModifier = modifier; }
    ParticleSimulationSpace simulationSpace() const { return m_simulationSpace; }
    void SetSimulationSpace(ParticleSimulationSpace space);
    int maxParticles() const { return m_maxParticles; }
    void SetMaxParticles(int count);
    ParticleShape shape() const { return m_shape; }
    void SetShape(ParticleShape shape) { m_shape = shape; }
    float shapeAngle() const { return m_shapeAngle; }
    void SetShapeAngle(float degrees);
    float shapeRadius() const { return m_shapeRadius; }
    void SetShapeRadius(float radius);

    // 0: seeded from the shared generator at the first emission after Play.
    std::uint32_t randomSeed() const { return m_randomSeed; }
    void SetRandomSeed(std::uint32_t seed);

    // Null: the renderer's default particle material (alpha blended, untextured soft round dots).
    const std::shared_ptr<Material>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    const std::vector<Particle>& particles() const { return m_particles; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& particle) const;

    static void Reflect(TypeBuilder<ParticleSystem>& b);

protected:
    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    void EmitSpan(float from, float to);
    void SeedIfNeeded();

    // Authored.
    float m_duration = 5.0f;
    bool m_looping = true;
    bool m_playOnAwake = true;
    FloatRange m_startLifetime{5.0f, 5.0f};
    FloatRange m_startSpeed{5.0f, 5.0f};
    FloatRange m_startSize{1.0f, 1.0f};
    ColorRange m_startColor;
    float m_gravityModifier = 0.0f;
    ParticleSimulationSpace m_simulationSpace = ParticleSimulationSpace::Local;
    int m_maxParticles = 1000;
    bool m_emissionEnabled = true;
    float m_rateOverTime = 10.0f;
    std::vector<ParticleBurst> m_bursts;
    ParticleShape m_shape = ParticleShape::Cone;
    float m_shapeAngle = 25.0f;
    float m_shapeRadius = 0.0f;
    std::uint32_t m_randomSeed = 0;

    // State.
    std::shared_ptr<Material> m_material;
    std::vector<Particle> m_particles;
    Random m_random;
    bool m_seeded = false;
    bool m_playing = false;
    bool m_finished = false;  // a non-looping run went past its duration
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;  // fractional particles owed by rateOverTime
};

}  // namespace Engine
