#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {

class Transform;
template <class T>
class TypeBuilder;

// Turns one transform so that its aim axis points at the weighted average of its source objects, and
// blends that with its rest rotation by an overall weight (0: the rest pose, 1: fully aimed). It runs in
// LateUpdate, after the animators, so an animated pose is the rest it starts from: whenever something
// other than this constraint has turned the object since its last evaluation, that rotation becomes the
// new rest. Sources with weight 0 or destroyed are left out; with none left the object keeps its rest.
class MultiAimConstraint : public Component {
public:
    static void Reflect(TypeBuilder<MultiAimConstraint>& builder);

    // The overall weight, clamped to [0, 1] as it is written.
    float weight() const { return m_weight; }
    void SetWeight(float value);

    // The transform turned; this object's own when none is set.
    Transform* constrained() const;
    // The point aimed at (the weighted average of the live sources), or nullopt without one.
    std::optional<Vector3> AimPoint() const;
    // One evaluation now; LateUpdate runs it every frame.
    void Evaluate();
    Quaternion restLocalRotation() const { return m_restLocalRotation; }

    Ref<Transform> m_constrainedObject;
    std::vector<Ref<Transform>> m_sourceObjects;
    // Entry i weighs source i; a source without an entry weighs 1.
    std::vector<float> m_sourceWeights;
    Vector3 m_aimAxis{0.0f, 1.0f, 0.0f};  // in the constrained object's own space

protected:
    void Awake() override;
    void LateUpdate() override { Evaluate(); }

private:
    float m_weight = 1.0f;
    Quaternion m_restLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion m_lastWritten{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_hasWritten = false;
};

}  // namespace Engine
