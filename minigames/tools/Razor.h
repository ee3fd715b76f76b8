#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "minigames/interactables/InteractableObject.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Game {

// The shaver: follows the finger whenever one is down and cuts the hair its collider (a trigger on a
// kinematic body) runs into. A hair is an object on m_interactiveLayer whose children are its pieces:
// each contact cuts off one piece, and a contact with a bare hair removes it. After every m_capacity + 1
// handled contacts it ignores contacts for about a frame, so one sweep through thick hair does not take
// everything at once.
class Razor : public InteractableObject {
public:
    static void Reflect(Engine::TypeBuilder<Razor>& builder);

    bool IsCanMove() const override { return m_isCanMove; }

    // One contact with `other`; objects off m_interactiveLayer and contacts while reloading are ignored.
    void OnEnter(Engine::GameObject& other);
    // Restarts each system: stop, then play.
    static void PlayShaveParticle(const std::vector<Engine::Ref<Engine::ParticleSystem>>& particles);

    int ShavedHairs() const { return m_shavedHairs; }
    bool IsRazorReloaded() const { return m_isRazorReloaded; }

    std::vector<Engine::Ref<Engine::ParticleSystem>> m_bigParticles;   // a piece cut off
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_smalParticles;  // a hair removed
    Engine::LayerMask m_interactiveLayer;
    int m_capacity = 20;
    // Raised each time a whole hair is removed.
    Engine::Event<> OnEnterHair;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    const bool m_isCanMove = true;
    int m_shavedHairs = 0;
    bool m_isRazorReloaded = true;
};

}  // namespace Game
