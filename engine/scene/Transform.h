#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of a GameObject relative to its parent. Left-handed: +Z forward,
// +Y up, +X right. Euler angles are degrees applied Z, then X, then Y. The world matrix is cached
// and recomputed only after this transform or an ancestor changed.
class Transform : public Component {
public:
    // Local pose.
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // World scale, ignoring the skew a rotated, non-uniformly scaled parent introduces.
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;
    void SetForward(const Vector3& direction);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0.0f, 1.0f, 0.0f));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0.0f, 1.0f, 0.0f));

    // Hierarchy, mirrored from the GameObject that owns the tree.
    Transform* parent() const;
    void SetParent(Transform* parent, bool keepWorldPose = true);
    Transform* root() const;
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

protected:
    bool IsTransform() const final { return true; }
    // This transform's place in the hierarchy changed: its object moved to another parent
    // (previousParent is where it was), its object was switched on or off, or it just took a plain
    // Transform's place. A UI rectangle tells its canvas that the layout has to be brought up to date.
    virtual void OnHierarchyChanged(GameObject* /*previousParent*/) {}

private:
    friend class GameObject;

    void MarkDirty();
    void Recompute() const;

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};

    mutable Matrix4x4 m_localToWorld{1.0f};
    mutable Quaternion m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_dirty = true;
};

}  // namespace Engine
