/*
 * Turns a pointer position or a set value into a number on a range, and shows that number by
 * moving the anchors of two optional rectangles. Value and range setters meet in Set, which
 * clamps, stores, redraws and then notifies; Awake clamps once without an event. Pointer input
 * goes through UpdateFromPointer, SetNormalizedValue and SetValue, while drawing runs the other
 * way, from m_value through normalizedValue to the anchors. Both ways use axis() and reversed(),
 * so a press lands where the handle is drawn.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

int Slider::axis() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

void Slider::SetMinValue(float value) {
    m_minValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    // Set returns early when the clamped value has not moved, so the visuals are refreshed again
    // below: with value 5, going from 0..10 to 0..20 keeps 5 but moves the handle from 0.5 to
    // 0.25.
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (m_minValue == m_maxValue) return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::LerpUnclamped(m_minValue, m_maxValue, Mathf::Clamp01(normalized)));
}

void Slider::Awake() {
    Selectable::Awake();
    m_value = Clamped(m_value);
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // minValue may be above maxValue, as in a range running from 10 down to 0, so the bounds are
    // sorted before clamping.
    const float low = std::min(m_minValue, m_maxValue);
    const float high = std::max(m_minValue, m_maxValue);
    value = Mathf::Clamp(value, low, high);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Clamped(value);
    if (value == m_value) return;
    // Stored before the event, so a listener that reads value() sees the new one.
    m_value = value;
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(m_value);
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handleRect = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int i = axis();
    // n is measured from the left or bottom whatever the direction: a quarter-full RightToLeft
    // slider has n = 0.75, and its fill spans 0.75 to 1.
    const float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 min(0.0f);
        Vector2 max(1.0f);
        // The fill grows from the slider's start edge.
        if (reversed()) {
            min[i] = n;
        } else {
            max[i] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        // Only the slider's axis is collapsed to n; the handle keeps its anchors on the other one.
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        min[i] = n;
        max[i] = n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(Vector2 screenPoint) {
    const RectTransform* area = &rectTransform();
    if (RectTransform* handle = m_handleRect.Get()) {
        if (auto* parent = dynamic_cast<const RectTransform*>(handle->parent())) area = parent;
    } else if (RectTransform* fill = m_fillRect.Get()) {
        if (auto* parent = dynamic_cast<const RectTransform*>(fill->parent())) area = parent;
    }
    const std::optional<Vector2> local = area->ScreenPointToLocalPoint(screenPoint);
    if (!local) return;
    const Rect r = area->rect();
    const int i = axis();
    // Written as a negation so that a NaN size is turned away along with zero before the division.
    if (!(r.size()[i] > 0.0f)) return;
    // With the area starting at -50 and 200 wide, a local position of 0 gives 50 / 200 = 0.25, or
    // 0.75 once reversed.
    float n = Mathf::Clamp01(((*local)[i] - r.min()[i]) / r.size()[i]);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) UpdateFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable()) UpdateFromPointer(eventData.position);
}

void Slider::Reflect(TypeBuilder<Slider>& b) {
    EnumType<Direction>({{"LeftToRight", Direction::LeftToRight},
                         {"RightToLeft", Direction::RightToLeft},
                         {"BottomToTop", Direction::BottomToTop},
                         {"TopToBottom", Direction::TopToBottom}});
    // In place rather than through the setters, which clamp against a range that may not be read yet;
    // Awake settles them.
    b.Base<Selectable>()
        .Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("direction", &Slider::m_direction)
        .Field("value", &Slider::m_value)
        .Field("fillRect", &Slider::m_fillRect)
        .Field("handleRect", &Slider::m_handleRect);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Slider)
