/*
 * Adds a swing and a strike to the base's finger following. The base's tick moves the tool and
 * then sets the animator's speed, while trigger overlaps, arriving separately, pass each stroke on
 * to the nail.
 */
#include "minigames/click_collect_install/Hammer.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "minigames/interactables/Nail.h"

namespace Game {

void Hammer::Reflect(Engine::TypeBuilder<Hammer>& builder) {
    builder.Base<InteractableObject>()
        .Field("m_animator", &Hammer::m_animator)
        .Field("m_onStrike", &Hammer::m_onStrike);
}

void Hammer::OnUpdate(float deltaTime) {
    InteractableObject::OnUpdate(deltaTime);
    if (Engine::Animator* animator = m_animator.Get()) animator->SetFloat(kSpeedParameter, IsInputHandle() ? 1.0f : 0.0f);
}

void Hammer::OnTriggerEnter(Engine::Collider& other) {
    Nail* nail = other.gameObject().GetComponent<Nail>();
    if (!nail) return;
    // Read before Interaction, which may be the stroke that fixes the nail; read afterwards, that
    // final stroke would run no strike event.
    const bool wasLoose = !nail->IsFixed();
    nail->Interaction();
    if (wasLoose && !m_onStrike.empty()) m_onStrike.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::Hammer)
