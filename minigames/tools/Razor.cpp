#include "minigames/tools/Razor.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/runtime/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "services/audio/SoundLoop.h"

namespace Game {

namespace {

// The first piece still standing: a piece cut earlier in the same frame is only gone at its end.
Engine::GameObject* FirstPiece(const Engine::GameObject& hair) {
    for (std::size_t i = 0; i < hair.childCount(); ++i) {
        Engine::GameObject& piece = hair.child(i);
        if (!piece.IsPendingDestroy()) return &piece;
    }
    return nullptr;
}

}  // namespace

void Razor::Reflect(Engine::TypeBuilder<Razor>& builder) {
    builder.Base<InteractableObject>()
        .Field("m_bigParticles", &Razor::m_bigParticles)
        .Field("m_smalParticles", &Razor::m_smalParticles)
        // Authored as the mask's bits, like m_moveLayers.
        .Property(
            "m_interactiveLayer", [](const Razor& r) { return static_cast<int>(r.m_interactiveLayer.value); },
            [](Razor& r, int bits) { r.m_interactiveLayer.value = static_cast<std::uint32_t>(bits); })
        .Field("m_capacity", &Razor::m_capacity);
}

void Razor::OnTriggerEnter(Engine::Collider& other) { OnEnter(other.gameObject()); }

void Razor::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.gameObject) OnEnter(*collision.gameObject);
}

void Razor::OnEnter(Engine::GameObject& other) {
    if (!m_interactiveLayer.Contains(other.layer())) return;
    // The motor sounds while the razor is in hair, reloading or not, and dies away on bare skin.
    if (auto* buzz = GetComponent<Zarvo::Meta::Audio::SoundLoop>()) buzz->Keep();
    if (!m_isRazorReloaded) return;
    if (m_shavedHairs >= m_capacity) {
        m_isRazorReloaded = false;
        // About one frame: the contacts of the next physics steps pass unhandled.
        Engine::TweenFacade::Delay(Engine::Time::deltaTime(), [this] {
            m_isRazorReloaded = true;
            m_shavedHairs = 0;
        }).SetTarget(*this);
    }
    if (Engine::GameObject* piece = FirstPiece(other)) {
        PlayShaveParticle(m_bigParticles);
        Engine::Destroy(*piece);
    } else {
        PlayShaveParticle(m_smalParticles);
        other.SetActive(false);
        OnEnterHair.Invoke();
    }
    ++m_shavedHairs;
}

void Razor::PlayShaveParticle(const std::vector<Engine::Ref<Engine::ParticleSystem>>& particles) {
    for (const Engine::Ref<Engine::ParticleSystem>& entry : particles) {
        if (Engine::ParticleSystem* system = entry.Get()) {
            system->Stop();
            system->Play();
        }
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::Razor)
