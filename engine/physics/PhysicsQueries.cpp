/*
 * Answers ray casts and sphere overlaps by walking the world's collider list on each call, with
 * nothing cached in between. A collider first passes the Accepts filter, then a cheap test against
 * its bounds, and only then the exact shape test. Ties in distance keep the list's order.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/GameObject.h"

namespace Engine {

bool PhysicsQueries::Accepts(const Collider& collider, LayerMask mask, bool hitTriggers) {
    if (collider.IsPendingDestroy() || !mask.Contains(collider.gameObject().layer())) return false;
    return !collider.isTrigger() || hitTriggers;
}

bool PhysicsQueries::Raycast(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers,
                             RaycastHit& hit) const {
    // Written as a negated comparison so that NaN is refused too; zero and infinity pass. `hit`
    // stays untouched on a miss.
    if (!(maxDistance >= 0.0f) || ray.direction == Vector3(0.0f)) return false;
    bool found = false;
    float reach = maxDistance;
    for (const Collider* collider : m_colliders) {
        if (!Accepts(*collider, mask, hitTriggers)) continue;
        const Bounds box = collider->bounds();
        const auto span = ShapeGeometry::RayAabb(ray.origin, ray.direction, box.min(), box.max());
        // `reach` shrinks to the nearest hit so far: after a hit at 4, a box entered at 6 is
        // skipped without the exact test.
        if (!span || span->near > reach) continue;
        RaycastHit candidate;
        if (!collider->Raycast(ray, reach, candidate)) continue;
        if (found && candidate.distance >= hit.distance) continue;
        hit = candidate;
        found = true;
        reach = candidate.distance;
    }
    return found;
}

std::vector<RaycastHit> PhysicsQueries::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                   bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    if (!(maxDistance >= 0.0f) || ray.direction == Vector3(0.0f)) return hits;
    for (const Collider* collider : m_colliders) {
        if (!Accepts(*collider, mask, hitTriggers)) continue;
        const Bounds box = collider->bounds();
        const auto span = ShapeGeometry::RayAabb(ray.origin, ray.direction, box.min(), box.max());
        // The limit stays at maxDistance here, since farther hits are wanted too.
        if (!span || span->near > maxDistance) continue;
        RaycastHit candidate;
        if (collider->Raycast(ray, maxDistance, candidate)) hits.push_back(candidate);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                     bool hitTriggers) const {
    std::vector<Collider*> found;
    if (!(radius >= 0.0f)) return found;
    // Comparing squares avoids a root: with radius 2 the limit is 4, so a nearest point offset by
    // (1, 1, 1) gives 3 and counts, while (2, 1, 0) gives 5 and does not.
    const float radius2 = radius * radius;
    for (Collider* collider : m_colliders) {
        if (!Accepts(*collider, mask, hitTriggers)) continue;
        if (collider->bounds().SqrDistance(center) > radius2) continue;
        const auto nearest = collider->ShapeClosestPoint(collider->WorldPose(), center, radius);
        if (!nearest) continue;
        const Vector3 offset = *nearest - center;
        if (glm::dot(offset, offset) <= radius2) found.push_back(collider);
    }
    return found;
}

}  // namespace Engine
