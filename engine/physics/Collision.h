#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of contact between two solid colliders, as seen by the object receiving the message.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};     // unit length, pointing from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes interpenetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter hands each side: everything is about the *other* object. Only valid during the
// callback; keep Refs, not these pointers, if you need them later.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, null for a static collider
    Transform* transform = nullptr;  // the other object's transform
    GameObject* gameObject = nullptr;
    // Other minus this, linear velocities from just before the step that made contact (the solver has
    // already separated the bodies by the time the message goes out).
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace Engine
