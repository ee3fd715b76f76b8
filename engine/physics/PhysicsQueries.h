#pragma once

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

// The ray casts and overlap tests of one PhysicsWorld, over its colliders as their transforms are at
// the moment of the call, so a collider moved by code is hit where it now is. Exact for the primitives
// and per triangle for meshes; each costs a bounds test per collider in the world. A collider queued
// with Destroy() is already out of them.
class PhysicsQueries {
public:
    // `colliders` is the world's list, in the order they joined; it must outlive this.
    explicit PhysicsQueries(const std::vector<Collider*>& colliders) : m_colliders(colliders) {}
    PhysicsQueries(const PhysicsQueries&) = delete;
    PhysicsQueries& operator=(const PhysicsQueries&) = delete;

    // `hitTriggers`: whether trigger colliders are reported, already resolved from the caller's choice.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers, RaycastHit& hit) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers) const;
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask, bool hitTriggers) const;

private:
    static bool Accepts(const Collider& collider, LayerMask mask, bool hitTriggers);

    const std::vector<Collider*>& m_colliders;
};

}  // namespace Engine
