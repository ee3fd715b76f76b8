#pragma once

#include "engine/core/Ref.h"
#include "level_play/BaseManager.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

// Holds the particle effects played over the scene: confetti after a win, and a burst for a right and
// for a wrong move. A scene service like the other managers, so sub-levels receive it by injection
// (by its concrete type).
class FxManager : public BaseManager {
public:
    static void Reflect(Engine::TypeBuilder<FxManager>& builder);

    void Initialize(Engine::DiContainer& container) override;

    // Each plays its effect from the start, even while it is still playing; an effect not authored is
    // skipped.
    void ShowConfetti();
    void ShowPositive();
    void ShowNegative();

    Engine::Ref<Engine::ParticleSystem> m_confettiParticles;
    Engine::Ref<Engine::ParticleSystem> m_negativeParticles;
    Engine::Ref<Engine::ParticleSystem> m_positiveParticles;

private:
    static void Restart(Engine::ParticleSystem* particles);
};

}  // namespace Game
