#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

template <class T>
class TypeBuilder;

class PhysicsWorld;
class Rigidbody;

// Base of the shapes that take part in physics. A collider joins the running PhysicsWorld when it is
// enabled and leaves it the moment it is disabled or destroyed: from then on ray casts miss it and its
// overlaps are over (see PhysicsWorld for who hears OnTriggerExit).
//
// The shape follows its object's transform: position, rotation and lossy scale (a sphere takes the
// largest scale component, a capsule the largest across its axis). With a Rigidbody on the same object
// the collider is part of that body; without one it is static, but may still be moved by code — each
// physics step, and every query, sees where the transform is now.
class Collider : public Component {
public:
    static void Reflect(TypeBuilder<Collider>& b);
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Exit) and never pushes anything.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // Axis-aligned box around the shape in world space.
    Bounds bounds() const;
    // The Rigidbody this collider moves with; null when it is static or not in a PhysicsWorld.
    Rigidbody* attachedRigidbody() const { return m_body; }

    // Casts against this collider alone (enabled or not). A ray that starts inside a primitive misses it;
    // mesh colliders are hit from either side.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    // The point of this collider nearest to `position`: the position itself when it lies inside a
    // primitive, the nearest point of the surface for a mesh (the position itself for an empty mesh).
    Vector3 ClosestPoint(Vector3 position) const;

    // The object's world placement (position, rotation, lossy scale) every shape is expressed against.
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};

        Vector3 TransformPoint(Vector3 local) const { return position + rotation * (local * scale); }
    };

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;

    Pose WorldPose() const;

    virtual Bounds ShapeBounds(const Pose& pose) const = 0;
    // Fills point, normal, distance and, for meshes, textureCoord and triangleIndex.
    virtual bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // Nearest point of the shape. Nothing when the shape has no surface, or — where looking only within
    // searchRadius of `position` saves work — when no part of it lies that close.
    virtual std::optional<Vector3> ShapeClosestPoint(const Pose& pose, Vector3 position, float searchRadius) const = 0;

    // The simulation shape for the given lossy scale, expressed about ShapeOffset (which is relative
    // to the object's position and rotation). Null when there is nothing to simulate (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool forDynamicBody) const = 0;
    virtual Vector3 ShapeOffset(Vector3 scale) const = 0;

    // Subclasses call this after a change of size, centre or mesh, so the simulation picks it up.
    void ShapeChanged();

private:
    friend class BodyBuilder;
    friend class ContactEvents;
    friend class PhysicsQueries;
    friend class PhysicsWorld;

    bool m_isTrigger = false;

    // Owned by the PhysicsWorld's bookkeeping while the collider is in it.
    PhysicsWorld* m_world = nullptr;
    Rigidbody* m_body = nullptr;
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object;  // when not a solid part of a body's compound
    Vector3 m_shapeScale{0.0f};
    bool m_shapeForDynamicBody = false;
    Matrix4x4 m_syncedMatrix{0.0f};
};

}  // namespace Engine
