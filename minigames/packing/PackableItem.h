#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "minigames/interactables/InteractiveItem.h"
#include "minigames/money/IContainerItem.h"

namespace Engine {
class BoxCollider;
}

namespace Game {

// An item to pack. Picked up it turns to its packing orientation and follows the finger; let go, it
// drops straight down to m_targetPosY where its footprint (the world boxes of m_boxColliders) is free,
// or hops back to where it was picked up when the level says it overlaps something. A landing that
// ends raises EventCompleteJump, after which the level knows whether it lies in the box.
class PackableItem : public InteractiveItem, public IContainerItem {
public:
    static void Reflect(Engine::TypeBuilder<PackableItem>& builder);

    // The footprint, read afresh from the colliders' world boxes each time, in list order.
    std::optional<std::vector<Engine::Bounds>> Boundses() const override;
    // Never consulted for a packable item (it always reports a footprint); the first box, for tools.
    Engine::Bounds Bounds() const override;
    Engine::Transform& Transform() override;
    bool IsOnContainer() const override { return m_isOnContainer; }
    void SetIsOnContainer(bool value) override { m_isOnContainer = value; }

    bool HasIntersection() const { return m_hasIntersection; }
    void SetHasIntersection(bool value) { m_hasIntersection = value; }
    Engine::Vector3 LastPosition() const { return m_lastPosition; }

    void OnSelected();
    void OnUnSelected();
    // The release's jump: back to the pick-up point over an overlap, else straight down to rest.
    void ChangePosition();

    Engine::Event<PackableItem*>& EventUnSelected() { return m_eventUnSelected; }
    Engine::Event<PackableItem*>& EventCompleteJump() { return m_eventCompleteJump; }

    float m_targetPosY = 0.03f;  // world units
    Engine::Vector3 m_selectRotation{0.0f};  // world Euler degrees
    std::vector<Engine::Ref<Engine::BoxCollider>> m_boxColliders;
    float m_jumpDuration = 0.3f;  // seconds
    float m_jumpPower = 0.3f;     // world units
    int m_jumpCounts = 1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Vector3 m_lastPosition{0.0f};
    bool m_isOnContainer = false;
    bool m_hasIntersection = false;
    bool m_handlerSubscribed = false;
    Engine::Event<PackableItem*> m_eventUnSelected;
    Engine::Event<PackableItem*> m_eventCompleteJump;
};

}  // namespace Game
