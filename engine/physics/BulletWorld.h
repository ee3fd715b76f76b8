#pragma once

// Private to the physics folder's sources: it pulls in Bullet, so no header outside physics/*.cpp
// includes it.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace Engine {

class GameObject;

namespace BulletConvert {

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// An object's position and rotation; the scale lives in the shapes.
inline btTransform PoseOf(const Transform& transform) {
    btTransform pose;
    pose.setOrigin(ToBullet(transform.position()));
    pose.setRotation(ToBullet(glm::normalize(transform.rotation())));
    return pose;
}

// The pose of a shape expressed about `offset` from the object's position, in the object's rotation.
inline btTransform PoseOf(const Transform& transform, Vector3 offset) {
    btTransform local;
    local.setIdentity();
    local.setOrigin(ToBullet(offset));
    return PoseOf(transform) * local;
}

}  // namespace BulletConvert

// What a btCollisionObject's user pointer is: a lone collider, or a Rigidbody whose compound holds the
// solid colliders of its object.
constexpr int kOwnerCollider = 1;
constexpr int kOwnerBody = 2;

// Broadphase groups. Static colliders never pair with one another, so static scenery costs nothing
// however much of it overlaps.
constexpr int kGroupStatic = 1 << 6;
constexpr int kGroupBody = 1 << 7;
constexpr int kGroupBodyTrigger = 1 << 8;  // a trigger collider riding on a Rigidbody's object
constexpr int kMaskStatic = kGroupBody | kGroupBodyTrigger;
constexpr int kMaskMoving = kGroupStatic | kGroupBody | kGroupBodyTrigger;

// The object a simulation object stands for: the collider's, or the body's.
GameObject* OwnerObject(const btCollisionObject* object);

// Replaces the broadphase's own group test, so it does that test too. Then keeps apart what belongs
// together: a body and its own trigger colliders, and a body and the static colliders on its child
// objects — those ride along with it (they follow their transforms), and touching them would only
// push the body away from itself.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

btDefaultCollisionConstructionInfo SmallCollisionPools();

// The Bullet side of one PhysicsWorld: the dynamics world and what it is built from.
struct BulletWorld {
    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms up front, about 3.6 MB
    // with every page touched to link their free lists, where a chore has tens of bodies. Past its pool
    // Bullet takes memory from the heap, so a busier scene still works.
    btDefaultCollisionConfiguration configuration{SmallCollisionPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    // The step's scratch, kept so a step allocates nothing: min/max pairs of where moved static
    // colliders were and now are.
    std::vector<btVector3> movedStatic;
};

}  // namespace Engine
