#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

template <class T>
class TypeBuilder;

// A sphere around `center` (local units). Under non-uniform scale it stays a sphere, with the radius
// stretched by the largest scale component.
class SphereCollider : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& b);
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);  // >= 0

protected:
    Bounds ShapeBounds(const Pose& pose) const override;
    bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    std::optional<Vector3> ShapeClosestPoint(const Pose& pose, Vector3 position, float searchRadius) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool forDynamicBody) const override;
    Vector3 ShapeOffset(Vector3 scale) const override { return m_center * scale; }

private:
    float WorldRadius(Vector3 scale) const;

    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace Engine
