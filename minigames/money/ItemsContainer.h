#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class BoxCollider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class IContainerItem;

// A box-shaped area, the world box of its collider, that holds items lying fully inside it. Only the
// horizontal X and Z extents count (an item above or below the area is still in it), and the test is
// strict: a box touching the area's edge is not inside.
class ItemsContainer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ItemsContainer>& builder);

    // Every footprint box of the item (or its one Bounds when it reports no footprint) lies strictly
    // inside the area in X and Z. An item with an empty footprint list is inside. False without a
    // collider.
    bool IsOnContainer(const IContainerItem& item) const;
    // The same test for one box.
    static bool Contains(const Engine::Bounds& area, const Engine::Bounds& box);

    Engine::Ref<Engine::BoxCollider> m_collider;
};

}  // namespace Game
