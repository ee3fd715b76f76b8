#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

// Static access to the running Application's PhysicsWorld, for game code that has none to hand. It
// reads the one ambient Application, so engine code below the runtime never calls it: it asks its
// world's services for the PhysicsWorld instead. Every call throws std::logic_error when no
// PhysicsWorld serves the running Application's world.
class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    static PhysicsWorld& world();

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hitTriggers);

    static bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether anything is hit at all.
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask mask = LayerMask::Everything(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine
