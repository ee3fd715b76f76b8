/*
 * Turns colliders and rigid bodies into Bullet objects and takes them out again. A solid collider
 * on a body becomes a child of that body's compound, so attaching or detaching it goes through
 * BuildBody, which rebuilds the whole compound; other colliders get a collision object of their
 * own. Bullet holds raw pointers to shapes and objects the components own, so things leave the
 * world before they are freed.
 */
#include "engine/physics/BodyBuilder.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace Engine {

using BulletConvert::PoseOf;
using BulletConvert::ToBullet;

// Reuses the cached shape while scale and body kind still match: going from scale (1,1,1) to
// (2,1,1) makes a new one. A null shape never counts as cached, so a collider that had nothing to
// build is tried again at each call.
void BodyBuilder::EnsureShape(Collider& collider, bool forDynamicBody) {
    const Vector3 scale = collider.transform().lossyScale();
    if (collider.m_shape && collider.m_shapeScale == scale && collider.m_shapeForDynamicBody == forDynamicBody) return;
    // Only called while nothing in the simulation refers to the old shape.
    collider.m_shape = collider.CreateShape(scale, forDynamicBody);
    collider.m_shapeScale = scale;
    collider.m_shapeForDynamicBody = forDynamicBody;
}

void BodyBuilder::Attach(Collider& collider) {
    collider.m_syncedMatrix = collider.transform().localToWorldMatrix();
    Rigidbody* body = collider.m_body;
    if (body && !collider.isTrigger()) {
        // Attaching twice must not list the collider twice, or its shape would enter the compound,
        // and the mass split, twice.
        if (std::find(body->m_solids.begin(), body->m_solids.end(), &collider) == body->m_solids.end()) {
            body->m_solids.push_back(&collider);
        }
        BuildBody(*body);
        return;
    }
    EnsureShape(collider, false);
    if (!collider.m_shape) return;  // nothing to simulate yet (an empty mesh); queries still see it

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.m_shape.get());
    object->setUserPointer(&collider);
    object->setUserIndex(kOwnerCollider);
    // Solid parts of a body have returned above, so a collider with a body here is a trigger
    // riding on it. It is kinematic because it moves with the body, and is kept from falling
    // asleep below.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    if (body) object->forceActivationState(DISABLE_DEACTIVATION);
    object->setWorldTransform(PoseOf(collider.transform(), collider.ShapeOffset(collider.m_shapeScale)));
    m_bullet.world.addCollisionObject(object.get(), body ? kGroupBodyTrigger : kGroupStatic,
                                      body ? kMaskMoving : kMaskStatic);
    collider.m_object = std::move(object);
}

// Goes by what was built, not by isTrigger(), so it still finds the right object when the trigger
// flag has changed since Attach.
void BodyBuilder::Detach(Collider& collider) {
    if (collider.m_object) {
        DetachStandalone(collider);
        return;
    }
    Rigidbody* body = collider.m_body;
    if (!body) return;
    const auto it = std::find(body->m_solids.begin(), body->m_solids.end(), &collider);
    if (it == body->m_solids.end()) return;
    body->m_solids.erase(it);
    if (body->m_body) BuildBody(*body);
}

void BodyBuilder::DetachStandalone(Collider& collider) {
    if (!collider.m_object) return;
    m_bullet.world.removeCollisionObject(collider.m_object.get());
    collider.m_object.reset();
}

// Detach must come first: until it has run, the world or the body's compound still points at the
// shape freed here.
void BodyBuilder::Rebuild(Collider& collider) {
    Detach(collider);
    collider.m_shape.reset();
    Attach(collider);
}

void BodyBuilder::RemoveBodyFromSimulation(Rigidbody& body) {
    if (body.m_body && body.m_body->isInWorld()) m_bullet.world.removeRigidBody(body.m_body.get());
}

void BodyBuilder::BuildBody(Rigidbody& body) {
    const bool dynamic = body.Dynamic();
    if (body.m_body) {
        // Must precede the rebuild, which writes the stored velocities back into the body further
        // down.
        body.CaptureState();
        RemoveBodyFromSimulation(body);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(body.m_mass, nullptr, nullptr);
        body.m_body = std::make_unique<btRigidBody>(info);
        body.m_body->setUserPointer(&body);
        body.m_body->setUserIndex(kOwnerBody);
    }

    const Vector3 scale = body.transform().lossyScale();
    auto compound = std::make_unique<btCompoundShape>();
    body.m_childColliders.clear();
    for (Collider* collider : body.m_solids) {
        EnsureShape(*collider, dynamic);
        // Skipped colliders get no entry, so m_childColliders matches the compound's child indices
        // while m_solids may not: with solids A, B (no shape) and C, child 1 is C.
        if (!collider->m_shape) continue;
        btTransform local;
        local.setIdentity();
        local.setOrigin(ToBullet(collider->ShapeOffset(scale)));
        compound->addChildShape(local, collider->m_shape.get());
        body.m_childColliders.push_back(collider);
    }
    btRigidBody& rigid = *body.m_body;
    // The body is pointed at the new compound before the assignment below frees the old one.
    rigid.setCollisionShape(compound.get());
    body.m_compound = std::move(compound);
    body.m_builtScale = scale;

    const int motionFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    const int flags = rigid.getCollisionFlags() & ~motionFlags;
    if (dynamic) {
        // Mass spread over the parts by the volume of their bounds; each part adds its own inertia and
        // its offset's (parallel axes).
        btVector3 inertia(0, 0, 0);
        const std::size_t parts = static_cast<std::size_t>(body.m_compound->getNumChildShapes());
        std::vector<btScalar> volumes(parts, 0);
        btScalar totalVolume = 0;
        btTransform identity;
        identity.setIdentity();
        for (std::size_t i = 0; i < parts; ++i) {
            btVector3 min, max;
            body.m_compound->getChildShape(static_cast<int>(i))->getAabb(identity, min, max);
            const btVector3 size = max - min;
            volumes[i] = size.x() * size.y() * size.z();
            totalVolume += volumes[i];
        }
        for (std::size_t i = 0; i < parts; ++i) {
            // Bounds of volume 1 and 3 split a mass of 8 into 2 and 6. When all bounds are flat
            // the parts share equally, which avoids dividing by zero.
            const btScalar share = totalVolume > 0 ? volumes[i] / totalVolume : btScalar(1) / btScalar(parts);
            const btScalar partMass = body.m_mass * share;
            btVector3 partInertia(0, 0, 0);
            body.m_compound->getChildShape(static_cast<int>(i))->calculateLocalInertia(partMass, partInertia);
            const btVector3 d = body.m_compound->getChildTransform(static_cast<int>(i)).getOrigin();
            // A part of mass 2 offset by (0,2,0) adds 2*4 = 8 about x and z, and nothing about y.
            inertia += partInertia + partMass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                                         d.x() * d.x() + d.y() * d.y());
        }
        rigid.setMassProps(body.m_mass, inertia);
        rigid.setCollisionFlags(flags);
        // Forced because a plain setActivationState cannot leave DISABLE_DEACTIVATION, which the
        // body carries if it was kinematic before.
        rigid.forceActivationState(ACTIVE_TAG);
    } else {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; a kinematic one must not be, or Bullet stops
        // reading its moves.
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    // Set before addRigidBody, which would otherwise give a dynamic body the world's gravity.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.updateInertiaTensor();
    rigid.setCenterOfMassTransform(PoseOf(body.transform()));
    rigid.setLinearVelocity(ToBullet(dynamic ? body.m_velocity : Vector3(0.0f)));
    rigid.setAngularVelocity(ToBullet(dynamic ? body.m_angularVelocity : Vector3(0.0f)));
    rigid.clearForces();
    body.ApplySettings();
    m_bullet.world.addRigidBody(&rigid, kGroupBody, kMaskMoving);
    body.m_syncedMatrix = body.transform().localToWorldMatrix();
}

// Unlike Detach, leaves the body's compound alone; the body's own Release drops that.
void BodyBuilder::Release(Collider& collider) {
    if (collider.m_object) m_bullet.world.removeCollisionObject(collider.m_object.get());
    collider.m_object.reset();
}

void BodyBuilder::Release(Rigidbody& body) {
    body.CaptureState();
    if (body.m_body) m_bullet.world.removeRigidBody(body.m_body.get());
    // The body goes before the compound it points to; the child shapes stay with their colliders.
    body.m_body.reset();
    body.m_compound.reset();
    body.m_solids.clear();
    body.m_childColliders.clear();
}

}  // namespace Engine
