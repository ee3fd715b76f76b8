/*
 * Lets a banknote bundle be picked up, released and lit. The selection handler drives it:
 * selecting stops a running hop and records the pick-up point, and unselecting tells the listeners
 * and then hops back unless a container has claimed the bundle. Separately, ShowUltraviolet passes
 * a light position to the material, whichever state the bundle is in.
 */
#include "minigames/money/UltravioletItem.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "minigames/interactables/SelectionHandler.h"

namespace Game {

void UltravioletItem::Reflect(Engine::TypeBuilder<UltravioletItem>& builder) {
    builder.Base<InteractiveItem>()
        .Field("m_meshRenderer", &UltravioletItem::m_meshRenderer)
        .Field("m_jumpDuration", &UltravioletItem::m_jumpDuration)
        .Field("m_jumpPower", &UltravioletItem::m_jumpPower)
        .Field("m_jumpCounts", &UltravioletItem::m_jumpCounts)
        .Field("m_isLabeledBundle", &UltravioletItem::m_isLabeledBundle)
        .Property("IsOnContainer", &UltravioletItem::IsOnContainer, &UltravioletItem::SetIsOnContainer);
}

void UltravioletItem::Awake() {
    InteractiveItem::Awake();
    if (SelectionHandler* handler = m_selectionHandler.Get()) {
        handler->OnSelect().Add(this, &UltravioletItem::OnSelect);
        handler->OnUnselect().Add(this, &UltravioletItem::OnUnselect);
        // Remembers that the handlers were added, so that OnDestroy removes only what was really
        // subscribed.
        m_handlerSubscribed = true;
    }
}

void UltravioletItem::OnDestroy() {
    InteractiveItem::OnDestroy();
    if (SelectionHandler* handler = m_selectionHandler.Get(); handler && m_handlerSubscribed) {
        handler->OnSelect().Remove(this, &UltravioletItem::OnSelect);
        handler->OnUnselect().Remove(this, &UltravioletItem::OnUnselect);
    }
    m_handlerSubscribed = false;
}

Engine::Bounds UltravioletItem::Bounds() const {
    if (const Engine::MeshRenderer* renderer = m_meshRenderer.Get()) return renderer->bounds();
    // Without a renderer the bundle shrinks to a zero-size box at its own position, so callers
    // still get a usable place.
    return Engine::Bounds(transform().position(), Engine::Vector3(0.0f));
}

Engine::Transform& UltravioletItem::Transform() { return transform(); }

void UltravioletItem::OnSelect() {
    // A bundle caught mid-hop follows the finger from where it is, not from where the hop would end.
    Engine::TweenFacade::Kill(&transform());
    // Read after the hop is stopped, so this is the point where the bundle was actually caught;
    // OnUnselect sends it back here.
    m_lastPosition = transform().position();
}

void UltravioletItem::OnUnselect() {
    // Listeners must run before the flag is read: one that accepts the bundle can call
    // SetIsOnContainer(true) during this call, and the hop back is then skipped. Checked the other
    // way round, an accepted bundle would still jump away.
    m_eventUnSelected.Invoke(this);
    if (!m_isOnContainer) JumpTo(m_lastPosition);
}

void UltravioletItem::JumpTo(Engine::Vector3 position) {
    Engine::Tweens::Jump(transform(), position, m_jumpPower, m_jumpCounts, m_jumpDuration);
}

void UltravioletItem::ShowUltraviolet(Engine::Vector3 position) {
    Engine::MeshRenderer* renderer = m_meshRenderer.Get();
    if (!renderer) return;
    // A renderer without a material is left alone.
    if (const std::shared_ptr<Engine::Material> material = renderer->material()) {
        material->SetVector(kUltravioletPos, Engine::Vector4(position, 0.0f));
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::UltravioletItem)
