/*
 * Maps Bullet's collision objects back to their game objects, uses that to veto broadphase pairs,
 * and gives each BulletWorld small pools and that filter.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Engine {

GameObject* OwnerObject(const btCollisionObject* object) {
    void* user = object ? object->getUserPointer() : nullptr;
    if (!user) return nullptr;
    // The user index must be set together with the pointer: anything but kOwnerBody is cast to
    // Collider.
    if (object->getUserIndex() == kOwnerBody) return &static_cast<Rigidbody*>(user)->gameObject();
    return &static_cast<Collider*>(user)->gameObject();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both sides must accept: two statics give 64 & 384 = 0 and stop here, before any owner
    // lookup.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
        return false;
    }
    const GameObject* objectA = OwnerObject(static_cast<const btCollisionObject*>(a->m_clientObject));
    const GameObject* objectB = OwnerObject(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!objectA || !objectB || objectA == objectB) return false;
    if (a->m_collisionFilterGroup == kGroupStatic && objectA->IsChildOf(*objectB)) return false;
    if (b->m_collisionFilterGroup == kGroupStatic && objectB->IsChildOf(*objectA)) return false;
    return true;
}

btDefaultCollisionConstructionInfo SmallCollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Members are built before this body runs, so filter exists although it is declared after world.
BulletWorld::BulletWorld() { world.getPairCache()->setOverlapFilterCallback(&filter); }

}  // namespace Engine
