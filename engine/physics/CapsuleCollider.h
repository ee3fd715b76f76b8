#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

template <class T>
class TypeBuilder;

// The local axis a capsule runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A capsule around `center`: `height` is the full length tip to tip along `direction`, caps included;
// a height below twice the radius leaves a sphere. Under scale the height follows the scale along the
// axis and the radius the largest of the other two.
class CapsuleCollider : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& b);
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);  // >= 0
    float height() const { return m_height; }
    void SetHeight(float height);  // >= 0
    CapsuleDirection direction() const { return m_direction; }
    void SetDirection(CapsuleDirection direction);

protected:
    Bounds ShapeBounds(const Pose& pose) const override;
    bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    std::optional<Vector3> ShapeClosestPoint(const Pose& pose, Vector3 position, float searchRadius) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool forDynamicBody) const override;
    Vector3 ShapeOffset(Vector3 scale) const override { return m_center * scale; }

private:
    struct Dimensions {
        float radius;
        float halfSegment;  // centre to the centre of either cap
    };
    Dimensions WorldDimensions(Vector3 scale) const;
    // The two cap centres in world space.
    void Segment(const Pose& pose, Vector3& a, Vector3& b, float& radius) const;

    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    CapsuleDirection m_direction = CapsuleDirection::Y;
};

}  // namespace Engine
