#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

template <class T>
class TypeBuilder;

// An oriented box: `size` along the object's local axes around `center` (both in local units, so the
// transform's scale stretches them).
class BoxCollider : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& b);
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size);  // every component >= 0

protected:
    Bounds ShapeBounds(const Pose& pose) const override;
    bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    std::optional<Vector3> ShapeClosestPoint(const Pose& pose, Vector3 position, float searchRadius) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool forDynamicBody) const override;
    Vector3 ShapeOffset(Vector3 scale) const override { return m_center * scale; }

private:
    Vector3 HalfExtents(Vector3 scale) const;

    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
};

}  // namespace Engine
