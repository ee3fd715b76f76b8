/*
 * Keeps an object's position, rotation and scale relative to its parent and derives world values
 * from them on demand. Setters store local values and mark the transform and its descendants
 * dirty; the world getters recompute the cached matrix and rotation only when that flag is set.
 * World-space setters first convert their input into the parent's space and then go through the
 * local setters. The hierarchy itself belongs to GameObject, to which the parent and child calls
 * are forwarded.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>

#include "engine/scene/GameObject.h"

namespace Engine {

void Transform::MarkDirty() {
    // Invariant: a dirty transform has only dirty descendants, so an already dirty one stops the walk.
    if (m_dirty) return;
    m_dirty = true;
    GameObject& go = gameObject();
    for (std::size_t i = 0; i < go.m_children.size(); ++i) go.m_children[i]->m_transform->MarkDirty();
}

// Asking the parent for its matrix first recomputes a dirty parent, and so on up to the root.
// Clearing the flag here therefore never leaves a clean child under a dirty ancestor, which
// MarkDirty relies on to stop early.
void Transform::Recompute() const {
    // Points are scaled first, then rotated, then moved. With position (10, 0, 0), scale 2 and no
    // rotation, the local point (1, 0, 0) lands at (12, 0, 0).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation);
    local = glm::scale(local, m_localScale);
    if (const Transform* p = parent()) {
        m_localToWorld = p->localToWorldMatrix() * local;
        // World rotation is multiplied separately instead of being read from the matrix, where
        // scale is mixed in. Normalizing keeps rounding errors from building up down the
        // hierarchy.
        m_worldRotation = glm::normalize(p->rotation() * m_localRotation);
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
    }
    m_dirty = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // The matrix conversion expects a unit quaternion; another length would distort the result.
    m_localRotation = glm::normalize(rotation);
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return QuaternionToEuler(m_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

void Transform::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    m_localPosition = position;
    m_localRotation = glm::normalize(rotation);
    MarkDirty();
}

// The fourth column of the matrix holds the translation.
Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& position) {
    if (const Transform* p = parent()) {
        // For a parent at (10, 0, 0) with scale 2, the world position (14, 0, 0) becomes the local
        // (2, 0, 0). The parent's matrix must be invertible, so none of its scale axes may be
        // zero.
        SetLocalPosition(Vector3(glm::inverse(p->localToWorldMatrix()) * Vector4(position, 1.0f)));
    } else {
        SetLocalPosition(position);
    }
}

Quaternion Transform::rotation() const {
    if (m_dirty) Recompute();
    return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    if (const Transform* p = parent()) {
        // World rotation is parent times local, so the parent's inverse is multiplied on the left
        // to get the local part.
        SetLocalRotation(glm::inverse(p->rotation()) * rotation);
    } else {
        SetLocalRotation(rotation);
    }
}

Vector3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // The order does not affect the result, because both values are stored relative to the parent
    // and turning an object does not move its own origin.
    SetRotation(rotation);
    SetPosition(position);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation: parent (2, 2, 2) and child (1, 3, 1)
    // give (2, 6, 2). Under a rotated parent with uneven scale this is only an approximation.
    if (const Transform* p = parent()) return p->lossyScale() * m_localScale;
    return m_localScale;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0.0f, 0.0f, 1.0f); }
Vector3 Transform::up() const { return rotation() * Vector3(0.0f, 1.0f, 0.0f); }
Vector3 Transform::right() const { return rotation() * Vector3(1.0f, 0.0f, 0.0f); }
void Transform::SetForward(const Vector3& direction) { SetRotation(LookRotation(direction)); }

// The reference points at the cache, so its contents change with the next recompute. Copy the
// matrix to keep a value.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (m_dirty) Recompute();
    return m_localToWorld;
}

// The inverse is not cached, so each call computes it anew.
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}
// Uses rotation only, so the length of the direction is kept whatever the scale.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(worldToLocalMatrix() * Vector4(vector, 0.0f));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // In Self space the offset is rotated but not scaled, so its length counts in world units.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = EulerToQuaternion(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about the world's axes.
        SetLocalRotation(m_localRotation * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion delta = AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // The limit applies to the squared length, so it means a distance below 1e-6.
    if (glm::dot(direction, direction) < 1e-12f) return;  // looking at itself: keep the current rotation
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, keepWorldPose);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    // The walk needs no write access, but the signature returns a mutable transform even when it
    // is this one.
    return const_cast<Transform*>(t);
}

std::size_t Transform::childCount() const { return gameObject().childCount(); }
Transform& Transform::GetChild(std::size_t index) const { return gameObject().child(index).transform(); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject().FindChild(path);
    return found ? &found->transform() : nullptr;
}

std::size_t Transform::GetSiblingIndex() const { return gameObject().siblingIndex(); }
void Transform::SetSiblingIndex(std::size_t index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { gameObject().SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { gameObject().SetSiblingIndex(SIZE_MAX); }
bool Transform::IsChildOf(const Transform& ancestor) const { return gameObject().IsChildOf(ancestor.gameObject()); }

void Transform::DetachChildren() {
    // Each SetParent removes the child from the list, so the loop takes the last one until none is
    // left. World poses are kept.
    GameObject& go = gameObject();
    while (go.childCount() > 0) go.child(go.childCount() - 1).SetParent(nullptr, true);
}

}  // namespace Engine
