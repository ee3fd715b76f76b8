/*
 * Carries an item through pick-up, release and landing. Selecting it stops any jump, stores the
 * return point and turns the item; releasing it first tells the listeners and then starts a jump
 * whose end depends on the intersection flag. The footprint methods report the colliders' world
 * boxes, which move with the item.
 */
#include "minigames/packing/PackableItem.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "minigames/interactables/SelectionHandler.h"

namespace Game {

void PackableItem::Reflect(Engine::TypeBuilder<PackableItem>& builder) {
    builder.Base<InteractiveItem>()
        .Field("m_targetPosY", &PackableItem::m_targetPosY)
        .Field("m_selectRotation", &PackableItem::m_selectRotation)
        .Field("m_boxColliders", &PackableItem::m_boxColliders)
        .Field("m_jumpDuration", &PackableItem::m_jumpDuration)
        .Field("m_jumpPower", &PackableItem::m_jumpPower)
        .Field("m_jumpCounts", &PackableItem::m_jumpCounts)
        .Property("IsOnContainer", &PackableItem::IsOnContainer, &PackableItem::SetIsOnContainer)
        .Property("HasIntersection", &PackableItem::HasIntersection, &PackableItem::SetHasIntersection);
}

void PackableItem::Awake() {
    InteractiveItem::Awake();
    if (SelectionHandler* handler = m_selectionHandler.Get()) {
        handler->OnSelect().Add(this, &PackableItem::OnSelected);
        handler->OnUnselect().Add(this, &PackableItem::OnUnSelected);
        m_handlerSubscribed = true;
    }
}

void PackableItem::OnDestroy() {
    InteractiveItem::OnDestroy();
    if (SelectionHandler* handler = m_selectionHandler.Get(); handler && m_handlerSubscribed) {
        handler->OnSelect().Remove(this, &PackableItem::OnSelected);
        handler->OnUnselect().Remove(this, &PackableItem::OnUnSelected);
    }
    // Cleared even when the handler is already gone, so the flag never outlives the subscription.
    m_handlerSubscribed = false;
}

std::optional<std::vector<Engine::Bounds>> PackableItem::Boundses() const {
    std::vector<Engine::Bounds> boxes;
    boxes.reserve(m_boxColliders.size());
    for (const Engine::Ref<Engine::BoxCollider>& collider : m_boxColliders) {
        if (const Engine::BoxCollider* box = collider.Get()) boxes.push_back(box->bounds());
    }
    // An empty or wholly unresolved collider list gives an empty vector, not nullopt, so callers
    // still see a footprint, one with no boxes.
    return boxes;
}

Engine::Bounds PackableItem::Bounds() const {
    for (const Engine::Ref<Engine::BoxCollider>& collider : m_boxColliders) {
        if (const Engine::BoxCollider* box = collider.Get()) return box->bounds();
    }
    return Engine::Bounds(transform().position(), Engine::Vector3(0.0f));
}

Engine::Transform& PackableItem::Transform() { return transform(); }

void PackableItem::OnSelected() {
    // An item caught mid-jump is held from where it is.
    Engine::TweenFacade::Kill(&transform());
    m_lastPosition = transform().position();
    // Turned at pick-up, so the collider boxes read during the drag already have the packing
    // orientation. The earlier rotation is not stored, and a jump back restores only the position.
    transform().SetEulerAngles(m_selectRotation);
}

void PackableItem::OnUnSelected() {
    // Must come before ChangePosition, which reads m_hasIntersection: a listener can still update
    // the flag for the release point during this call.
    m_eventUnSelected.Invoke(this);
    ChangePosition();
}

void PackableItem::ChangePosition() {
    const Engine::Vector3 here = transform().position();
    const bool back = m_hasIntersection;
    // A free item released at (1.2, 0.8, -0.4) with m_targetPosY at 0.03 lands at (1.2, 0.03,
    // -0.4); with an overlap it goes to m_lastPosition instead.
    const Engine::Vector3 to = back ? m_lastPosition : Engine::Vector3(here.x, m_targetPosY, here.z);
    Engine::Tweens::Jump(transform(), to, m_jumpPower, m_jumpCounts, m_jumpDuration)
        .OnComplete([self = Engine::Ref<PackableItem>(this), back] {
            PackableItem* item = self.Get();
            if (item && !back && !item->m_hasIntersection) item->m_eventCompleteJump.Invoke(item);
        });
}

}  // namespace Game

ENGINE_COMPONENT(Game::PackableItem)
