#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Something in the scene the player collects with a tap: it vanishes, simply counts, or punches and then
// hops into its place. A hopping item counts as collected only when it lands, so a tap during its punch
// starts the punch again.
class CollectedItem : public Engine::Component {
public:
    enum class TypeActivity : std::int32_t { None = 0, Move = 1, Hide = 2 };

    static void Reflect(Engine::TypeBuilder<CollectedItem>& builder);

    bool IsCollected() const { return m_isCollected; }
    // The last step of a collection: marks it and raises OnCollected once.
    void CollectItem();
    Engine::Event<>& OnCollected() { return m_onCollected; }

    TypeActivity m_typeActivity = TypeActivity::Move;
    Engine::Ref<Engine::Transform> m_targetTransform;  // where a Move item hops to
    float m_scalePower = 0.1f;
    float m_jumpPower = 0.5f;  // world units
    float m_endScale = 1.0f;
    float m_duration = 0.5f;  // seconds, of the hop and the turn
    bool m_EnableChangeParent = false;
    // Wired calls run with OnCollected (the place bumping as the thing lands, a sound).
    Engine::EditorEvent m_collectedEvent;

    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kScaleSeconds = 0.35f;

protected:
    void OnMouseDown() override;

private:
    void Hop();

    bool m_isCollected = false;
    bool m_punching = false;
    bool m_hopping = false;
    Engine::Vector3 m_restScale{1.0f};
    Engine::Event<> m_onCollected;
};

}  // namespace Game
