#pragma once

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One ray hit. The pointers name scene objects and are only good until they are destroyed: read the
// hit in the frame you cast the ray, keep a Ref<Collider> if you need it later.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // unit length, facing back along the ray
    float distance = 0.0f;
    // Interpolated from the mesh's UVs on a MeshCollider; (0, 0) on primitives and on meshes without UVs.
    Vector2 textureCoord{0.0f};
    int triangleIndex = -1;  // the mesh triangle hit; -1 on primitives
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Transform* transform = nullptr;  // the collider's object (which is also its body's)
};

}  // namespace Engine
