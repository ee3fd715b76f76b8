/*
 * Steers one transform by composing rotations in world space: the parent's rotation times the
 * stored rest gives the starting pose, FromTo supplies the turn onto the aim point, and the
 * blended result is converted back to a local rotation. Awake captures the first rest; each
 * Evaluate compares the current local rotation with the one it last wrote to decide whether that
 * rest is still valid.
 */
#include "engine/anim/MultiAimConstraint.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// The shortest rotation taking unit vector `from` onto unit vector `to`.
Quaternion FromTo(Vector3 from, Vector3 to) {
    const float d = glm::dot(from, to);
    if (d >= 1.0f - 1e-6f) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    // Here 1 + d is close to zero and the cross product vanishes, so the general formula below
    // would normalise a near-zero quaternion.
    if (d <= -1.0f + 1e-6f) {
        // Opposite: any axis at right angles will do.
        Vector3 axis = glm::cross(Vector3(1.0f, 0.0f, 0.0f), from);
        // `from` lies along X, so its cross product with X has no length; Y gives a usable axis.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vector3(0.0f, 1.0f, 0.0f), from);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    const Vector3 c = glm::cross(from, to);
    // (1 + cos, sin * axis) has the direction of the half-angle quaternion. From X to Y: d = 0, c
    // = (0, 0, 1), giving (1, 0, 0, 1), which normalises to 90 degrees about Z.
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

// q and -q are the same rotation, hence the absolute value.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace

void MultiAimConstraint::Reflect(TypeBuilder<MultiAimConstraint>& builder) {
    builder.Field("m_constrainedObject", &MultiAimConstraint::m_constrainedObject)
        .Field("m_sourceObjects", &MultiAimConstraint::m_sourceObjects)
        .Field("m_sourceWeights", &MultiAimConstraint::m_sourceWeights)
        .Field("m_aimAxis", &MultiAimConstraint::m_aimAxis)
        .Property("weight", &MultiAimConstraint::weight, &MultiAimConstraint::SetWeight);
}

void MultiAimConstraint::SetWeight(float value) { m_weight = std::clamp(value, 0.0f, 1.0f); }

Transform* MultiAimConstraint::constrained() const {
    if (Transform* t = m_constrainedObject.Get()) return t;
    return &const_cast<MultiAimConstraint*>(this)->transform();
}

void MultiAimConstraint::Awake() {
    m_restLocalRotation = constrained()->localRotation();
    m_hasWritten = false;
}

std::optional<Vector3> MultiAimConstraint::AimPoint() const {
    Vector3 sum(0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i < m_sourceObjects.size(); ++i) {
        const Transform* source = m_sourceObjects[i].Get();
        const float w = i < m_sourceWeights.size() ? m_sourceWeights[i] : 1.0f;
        // Written as a negated comparison so that a NaN weight is skipped along with zero and
        // negative ones.
        if (!source || !(w > 0.0f)) continue;
        sum += source->position() * w;
        total += w;
    }
    if (total <= 0.0f) return std::nullopt;
    return sum / total;
}

void MultiAimConstraint::Evaluate() {
    Transform& target = *constrained();
    // Turned by an animation or by code since the last evaluation: that is the pose to aim from.
    if (!m_hasWritten || !SameRotation(target.localRotation(), m_lastWritten)) {
        m_restLocalRotation = target.localRotation();
    }
    const Transform* parent = target.parent();
    const Quaternion parentRotation = parent ? parent->rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const Quaternion rest = parentRotation * m_restLocalRotation;
    Quaternion result = rest;
    const std::optional<Vector3> aim = AimPoint();
    const Vector3 axis = glm::dot(m_aimAxis, m_aimAxis) > 0.0f ? glm::normalize(m_aimAxis) : Vector3(0.0f, 1.0f, 0.0f);
    if (aim && m_weight > 0.0f) {
        const Vector3 toAim = *aim - target.position();
        // With the aim point on the object there is no direction to normalise, so the rest is
        // kept.
        if (glm::dot(toAim, toAim) > 1e-10f) {
            const Quaternion aimed = FromTo(glm::normalize(rest * axis), glm::normalize(toAim)) * rest;
            result = Slerp(rest, aimed, m_weight);
        }
    }
    target.SetLocalRotation(glm::normalize(glm::inverse(parentRotation) * result));
    // Read back from the transform, since the next evaluation compares against what it reports.
    m_lastWritten = target.localRotation();
    m_hasWritten = true;
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::MultiAimConstraint)
