#include "level_play/FxManager.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

void FxManager::Reflect(Engine::TypeBuilder<FxManager>& builder) {
    builder.Base<BaseManager>()
        .Field("m_confettiParticles", &FxManager::m_confettiParticles)
        .Field("m_negativeParticles", &FxManager::m_negativeParticles)
        .Field("m_positiveParticles", &FxManager::m_positiveParticles)
        .Method("ShowConfetti", &FxManager::ShowConfetti)
        .Method("ShowPositive", &FxManager::ShowPositive)
        .Method("ShowNegative", &FxManager::ShowNegative);
}

void FxManager::Initialize(Engine::DiContainer& container) { container.BindInstance<FxManager>(*this); }

void FxManager::ShowConfetti() { Restart(m_confettiParticles.Get()); }

void FxManager::ShowPositive() { Restart(m_positiveParticles.Get()); }

void FxManager::ShowNegative() { Restart(m_negativeParticles.Get()); }

void FxManager::Restart(Engine::ParticleSystem* particles) {
    if (!particles) return;
    // Play alone would leave a running effect where it is; stopping first restarts its cycle, and the
    // particles already flying finish their lives.
    particles->Stop(Engine::ParticleStopBehavior::StopEmitting);
    particles->Play();
}

}  // namespace Game

ENGINE_COMPONENT(Game::FxManager)
