/*
 * Reduces a request repeated every tick to a Play or Stop on change. The particle system's own
 * state is consulted instead of a stored flag, so a spray that ended by itself restarts on the
 * next active request.
 */
#include "minigames/painting/SprayCanView.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

void SprayCanView::Reflect(Engine::TypeBuilder<SprayCanView>& builder) {
    builder.Field("m_sprayParticle", &SprayCanView::m_sprayParticle);
}

void SprayCanView::SetParticleActive(bool isActive) {
    Engine::ParticleSystem* particles = m_sprayParticle.Get();
    if (!particles) return;
    if (isActive && !particles->isPlaying()) {
        particles->Play();
    } else if (!isActive && particles->isPlaying()) {
        particles->Stop();
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::SprayCanView)
