/*
 * Places cells at equal distances along a curve, measured as arc length and not as steps in t, so
 * steep parts do not spread the cells out. CalculateCurveLength sums short straight chords, and
 * GetPosition walks the same chords until it reaches the wanted distance. UpdateLayout joins the
 * two and must give both the same step count, or the distances would not match the walk.
 */
#include "result_screen/widgets/UICurveLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "result_screen/widgets/UILayoutGroupExt.h"

namespace Zarvo::Meta::ResultScreen {

namespace {
// Summing floats in a different way can leave the last target slightly above the walked total.
// This slack keeps it in the final chord instead of letting it run past the end to (0, 0).
constexpr float kLengthTolerance = 1e-5f;
}

void UICurveLayoutGroup::Reflect(Engine::TypeBuilder<UICurveLayoutGroup>& builder) {
    builder.Field("m_animationCurve", &UICurveLayoutGroup::m_animationCurve)
        .Field("m_curveStepsCount", &UICurveLayoutGroup::m_curveStepsCount);
}

void UICurveLayoutGroup::Awake() { m_cachedRectTransform = Engine::Ref<Engine::RectTransform>(gameObject().GetComponent<Engine::RectTransform>()); }

// Looks the component up when the cached reference is empty, for example before Awake has run.
Engine::RectTransform* UICurveLayoutGroup::Rect() const {
    if (Engine::RectTransform* cached = m_cachedRectTransform.Get()) return cached;
    return gameObject().GetComponent<Engine::RectTransform>();
}

float UICurveLayoutGroup::CalculateCurveLength(int stepsCount) const {
    if (!HasCurve() || stepsCount < 2) return 0.0f;
    const float h = 1.0f / static_cast<float>(stepsCount);
    float length = 0.0f;
    for (int k = 1; k < stepsCount; ++k) {
        const float dy = m_animationCurve.Evaluate(k * h) - m_animationCurve.Evaluate((k - 1) * h);
        // Each chord is the hypotenuse of a step h in t and the change dy in the curve's value.
        length += std::sqrt(h * h + dy * dy);
    }
    return length;
}

Engine::Vector2 UICurveLayoutGroup::GetPosition(int stepsCount, float length) const {
    Engine::RectTransform* rect = Rect();
    if (!HasCurve() || !rect || stepsCount < 2) return Engine::Vector2(0.0f);
    const float h = 1.0f / static_cast<float>(stepsCount);
    float walked = 0.0f;
    for (int k = 1; k < stepsCount; ++k) {
        const float y0 = m_animationCurve.Evaluate((k - 1) * h);
        const float y1 = m_animationCurve.Evaluate(k * h);
        const float segment = std::sqrt(h * h + (y1 - y0) * (y1 - y0));
        if (walked + segment + kLengthTolerance < length) {
            walked += segment;
            continue;
        }
        // The share of this chord still to go, clamped because the tolerance can push it just
        // above 1.
        const float along = segment > 0.0f ? std::clamp((length - walked) / segment, 0.0f, 1.0f) : 0.0f;
        // With h = 0.02, k = 11 and along = 0.5, t is 10.5 * 0.02 = 0.21.
        const float t = (k - 1 + along) * h;
        const Engine::Rect area = rect->rect();
        // The height is evaluated on the curve itself, not taken from the chord. A curve value of
        // 0 is the bottom edge and 1 the top.
        return Engine::Vector2(area.xMin() + t * area.width, area.yMin() + m_animationCurve.Evaluate(t) * area.height);
    }
    return Engine::Vector2(0.0f);
}

void UICurveLayoutGroup::UpdateLayout() {
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    const std::vector<Engine::RectTransform*> cells = UILayoutGroupExt::GetActiveCells(*rect);
    if (cells.empty()) return;
    const float length = CalculateCurveLength(m_curveStepsCount);
    // Handled apart because the step below would divide by zero for one cell.
    if (cells.size() == 1) {
        cells.front()->SetAnchoredPosition(GetPosition(m_curveStepsCount, 0.5f));
        return;
    }
    // There is one gap fewer than cells: 3 cells on a length of 1.2 stand at 0, 0.6 and 1.2.
    const float step = length / static_cast<float>(cells.size() - 1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetAnchoredPosition(GetPosition(m_curveStepsCount, static_cast<float>(i) * step));
    }
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::UICurveLayoutGroup)
