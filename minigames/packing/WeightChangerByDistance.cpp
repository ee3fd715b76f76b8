/*
 * Drives an aim constraint's weight from the distance between the constrained object and its first
 * source. Injection supplies the update manager and Awake marks the component as created;
 * whichever comes last makes the subscription, and OnDisable drops it. Each tick then measures the
 * distance and passes it through WeightFor.
 */
#include "minigames/packing/WeightChangerByDistance.h"

#include <algorithm>

#include "engine/anim/MultiAimConstraint.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "level_play/IUpdateManager.h"
#include "level_play/ServiceRef.h"

namespace Game {

void WeightChangerByDistance::Reflect(Engine::TypeBuilder<WeightChangerByDistance>& builder) {
    builder.Field("m_multiAimConstaint", &WeightChangerByDistance::m_multiAimConstaint)
        .Field("m_impactDistanceRange", &WeightChangerByDistance::m_impactDistanceRange);
}

void WeightChangerByDistance::Inject(Engine::DiContainer& container) {
    m_updateManager = ServiceRef(container.TryResolve<IUpdateManager>());
    // Before Awake this only stores the manager, and Awake subscribes.
    if (m_created) Subscribe();
}

void WeightChangerByDistance::Awake() {
    m_created = true;
    Subscribe();
}

void WeightChangerByDistance::Subscribe() {
    IUpdateManager* updates = m_updateManager.Get();
    // Both Inject and Awake may reach this point, so the flag keeps the handler from being added
    // twice.
    if (m_subscribed || !updates) return;
    updates->EventOnUpdate().Add(this, &WeightChangerByDistance::OnUpdate);
    m_subscribed = true;
}

void WeightChangerByDistance::OnDisable() {
    if (IUpdateManager* updates = m_updateManager.Get(); updates && m_subscribed) {
        updates->EventOnUpdate().Remove(this, &WeightChangerByDistance::OnUpdate);
    }
    m_subscribed = false;
}

float WeightChangerByDistance::WeightFor(float d, const Engine::FloatRange& range) {
    const float span = range.max - range.min;
    // A range of no width switches at its one distance.
    if (!(span > 0.0f)) return d >= range.max ? 1.0f : 0.0f;
    // With a range of 0.5 to 2.5, a distance of 1.0 gives 0.5 / 2.0 = 0.25.
    return std::clamp((d - range.min) / span, 0.0f, 1.0f);
}

void WeightChangerByDistance::OnUpdate(float) {
    Engine::MultiAimConstraint* constraint = m_multiAimConstaint.Get();
    if (!constraint || constraint->m_sourceObjects.empty()) return;
    const Engine::Transform* source = constraint->m_sourceObjects.front().Get();
    if (!source) return;
    const float d = Engine::Distance(constraint->constrained()->position(), source->position());
    constraint->SetWeight(WeightFor(d, m_impactDistanceRange));
}

}  // namespace Game

ENGINE_COMPONENT(Game::WeightChangerByDistance)
