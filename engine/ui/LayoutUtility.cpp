/*
 * Answers layout size queries by scanning an object's components for live layout elements and
 * settling on one value by priority. The three size queries share one selection routine and differ
 * only in the getter they pass, so minimum, preferred and flexible sizes can each come from a
 * different component. Nothing is cached.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Higher priority wins even with a smaller value; equal priorities take the larger. Values 80 at
// priority 0 and 50 at priority 1 give 50, but both at priority 1 give 80.
template <class Getter>
float Property(const RectTransform& rect, Getter get) {
    const GameObject& object = rect.gameObject();
    float best = 0.0f;
    int bestPriority = INT_MIN;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        const auto* element = dynamic_cast<const ILayoutElement*>(&c);
        if (!element || !ComponentMessages::IsLive(c)) continue;
        const float value = get(*element);
        // A negative value abstains before its priority counts, so a lower-priority element can
        // still supply this property.
        if (value < 0.0f) continue;
        const int priority = element->layoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                      : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // With a minimum of 120 and a preferred size of 80, the result is 120.
    const float min = GetMinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    for (const LayoutElement* element : object.GetComponents<LayoutElement>()) {
        if (ComponentMessages::IsLive(*element) && element->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace Engine
