/*
 * Turns the outcome of each cleaning ray into animation and particle state. The base brush's Clean
 * calls OnClean after a stamp and MissClean otherwise, and isPlay keeps a run of hits from
 * restarting what already runs.
 */
#include "minigames/painting/AnimatedBrush.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

void AnimatedBrush::Reflect(Engine::TypeBuilder<AnimatedBrush>& builder) {
    builder.Base<DefaultBrush>()
        .Field("m_animator", &AnimatedBrush::m_animator)
        .Field("m_particles", &AnimatedBrush::m_particles);
}

void AnimatedBrush::OnClean() {
    if (isPlay) return;
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(kPlay, true);
    SetEmission(true);
    isPlay = true;
}

void AnimatedBrush::MissClean() {
    // Written ahead of the isPlay test, so every miss clears the animator flag, while emission is
    // switched off only when leaving the playing state.
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(kPlay, false);
    if (!isPlay) return;
    SetEmission(false);
    isPlay = false;
}

void AnimatedBrush::SetEmission(bool enabled) {
    for (const Engine::Ref<Engine::ParticleSystem>& entry : m_particles) {
        if (Engine::ParticleSystem* particles = entry.Get()) particles->SetEmissionEnabled(enabled);
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::AnimatedBrush)
