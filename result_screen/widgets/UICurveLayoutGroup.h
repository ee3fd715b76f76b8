#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::ResultScreen {

// Lays its active cells out evenly along a curve y(t), t in 0..1, stretched over its own rectangle:
// the first cell at the curve's start, the last at its end, a single one half way along.
class UICurveLayoutGroup : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<UICurveLayoutGroup>& builder);

    void UpdateLayout();
    // The length of the polyline through stepsCount points of the curve (in curve units); 0 without a
    // curve.
    float CalculateCurveLength(int stepsCount) const;
    // The point at arc length `length` along that polyline, in the rectangle's local coordinates;
    // (0, 0) past its end or without a curve.
    Engine::Vector2 GetPosition(int stepsCount, float length) const;

    // A curve without keys counts as none.
    Engine::AnimationCurve m_animationCurve;
    int m_curveStepsCount = 50;

protected:
    void Awake() override;

private:
    Engine::RectTransform* Rect() const;
    bool HasCurve() const { return m_animationCurve.length() > 0; }

    Engine::Ref<Engine::RectTransform> m_cachedRectTransform;
};

}  // namespace Zarvo::Meta::ResultScreen
