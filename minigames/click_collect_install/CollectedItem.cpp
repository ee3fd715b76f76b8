#include "minigames/click_collect_install/CollectedItem.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

ENGINE_ENUM(Game::CollectedItem::TypeActivity, {"None", Game::CollectedItem::TypeActivity::None},
            {"Move", Game::CollectedItem::TypeActivity::Move}, {"Hide", Game::CollectedItem::TypeActivity::Hide})

namespace Game {

void CollectedItem::Reflect(Engine::TypeBuilder<CollectedItem>& builder) {
    builder.Field("m_typeActivity", &CollectedItem::m_typeActivity)
        .Field("m_targetTransform", &CollectedItem::m_targetTransform)
        .Field("m_scalePower", &CollectedItem::m_scalePower)
        .Field("m_jumpPower", &CollectedItem::m_jumpPower)
        .Field("m_endScale", &CollectedItem::m_endScale)
        .Field("m_duration", &CollectedItem::m_duration)
        .Field("m_EnableChangeParent", &CollectedItem::m_EnableChangeParent)
        .Field("m_collectedEvent", &CollectedItem::m_collectedEvent)
        .Method("CollectItem", &CollectedItem::CollectItem);
}

void CollectedItem::CollectItem() {
    if (m_isCollected) return;
    m_isCollected = true;
    m_onCollected.Invoke();
    if (!m_collectedEvent.empty()) m_collectedEvent.Invoke();
}

void CollectedItem::OnMouseDown() {
    if (m_isCollected) return;
    switch (m_typeActivity) {
        case TypeActivity::Hide:
            CollectItem();
            gameObject().SetActive(false);
            return;
        case TypeActivity::None:
            CollectItem();
            return;
        case TypeActivity::Move:
            break;
    }
    // Once in the air it is on its way; a tap then changes nothing.
    if (m_hopping) return;
    // A second tap during the punch starts it again, from the scale it had before the first one, so
    // taps in a row do not leave it grown or shrunk.
    Engine::Transform& own = transform();
    if (m_punching) {
        Engine::TweenFacade::Kill(&own);
        own.SetLocalScale(m_restScale);
    }
    m_punching = true;
    m_restScale = own.localScale();
    Engine::Tweens::PunchScale(own, Engine::Vector3(m_scalePower), kPunchSeconds, 1, 1.0f)
        .SetTarget(&own)
        .OnComplete([self = Engine::Ref<CollectedItem>(this)] {
            if (CollectedItem* item = self.Get()) item->Hop();
        });
}

void CollectedItem::Hop() {
    m_punching = false;
    Engine::Transform* place = m_targetTransform.Get();
    if (!place) {
        // Nowhere to hop to: it is collected where it stands rather than never.
        CollectItem();
        return;
    }
    m_hopping = true;
    Engine::Transform& own = transform();
    if (m_EnableChangeParent) own.SetParent(place, true);
    Engine::Tweens::Scale(own, m_endScale, kScaleSeconds).SetTarget(&own);
    Engine::Tweens::Rotate(own, place->rotation(), m_duration).SetTarget(&own);
    Engine::Tweens::Jump(own, place->position(), m_jumpPower, 1, m_duration)
        .SetTarget(&own)
        .OnComplete([self = Engine::Ref<CollectedItem>(this)] {
            if (CollectedItem* item = self.Get()) item->CollectItem();
        });
}

}  // namespace Game

ENGINE_COMPONENT(Game::CollectedItem)
