#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

template <class T>
class TypeBuilder;

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along the slider. The pointer's
// position along the drag area (the handle's parent rectangle, else the fill's parent, else the
// slider's own rectangle) gives the normalised value directly. The optional fill and handle
// rectangles are driven through their anchors along the slider's axis.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Reflect(TypeBuilder<Slider>& b);
    float minValue() const { return m_minValue; }
    void SetMinValue(float value);
    float maxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction direction);

    float value() const { return m_value; }
    // Clamped to the range (and rounded with wholeNumbers); onValueChanged fires when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // value as 0..1 across the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Code only: an editor-wired call carries a fixed argument, not the new value.
    Event<float>& onValueChanged() { return m_onValueChanged; }

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    RectTransform* fillRect() const { return m_fillRect.Get(); }
    RectTransform* handleRect() const { return m_handleRect.Get(); }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    // Content sets the fields one by one in the file's order; the value is clamped to the range (and the
    // fill and handle placed) once they are all in.
    void Awake() override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateFromPointer(Vector2 screenPoint);
    void UpdateVisuals();
    int axis() const;
    bool reversed() const;

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    Event<float> m_onValueChanged;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
};

}  // namespace Engine
