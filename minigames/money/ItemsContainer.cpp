/*
 * Decides whether an item lies within the collider's world box, seen from above. IsOnContainer
 * reads the collider's bounds on each call, so a moved area is judged where it is now, and hands
 * each box to Contains.
 */
#include "minigames/money/ItemsContainer.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeBuilder.h"
#include "minigames/money/IContainerItem.h"

namespace Game {

void ItemsContainer::Reflect(Engine::TypeBuilder<ItemsContainer>& builder) {
    builder.Field("m_collider", &ItemsContainer::m_collider);
}

bool ItemsContainer::Contains(const Engine::Bounds& area, const Engine::Bounds& box) {
    const Engine::Vector3 cMin = area.min(), cMax = area.max();
    const Engine::Vector3 bMin = box.min(), bMax = box.max();
    // With an area from 0 to 2 in X, a box from 0.5 to 2 fails because 2 > 2 is false.
    return cMin.x < bMin.x && cMax.x > bMax.x && cMin.z < bMin.z && cMax.z > bMax.z;
}

bool ItemsContainer::IsOnContainer(const IContainerItem& item) const {
    const Engine::BoxCollider* collider = m_collider.Get();
    if (!collider) return false;
    const Engine::Bounds area = collider->bounds();
    if (const auto boxes = item.Boundses()) {
        for (const Engine::Bounds& box : *boxes) {
            if (!Contains(area, box)) return false;
        }
        return true;
    }
    return Contains(area, item.Bounds());
}

}  // namespace Game

ENGINE_COMPONENT(Game::ItemsContainer)
