/*
 * Stores layout overrides and, when one really changes, flags the rectangles from this object up
 * to the root so the canvas lays out again. Each setter returns early on an equal value, so
 * writing the same number every frame causes no extra layout work.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutElement::Changed() {
    // An object that still has a plain Transform makes the cast null; the new value is then stored
    // without flagging anything.
    if (auto* rt = dynamic_cast<RectTransform*>(&gameObject().transform())) rt->MarkLayoutChanged();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (m_ignoreLayout == ignore) return;
    m_ignoreLayout = ignore;
    Changed();
}

void LayoutElement::SetMinWidth(float value) {
    if (m_minWidth == value) return;
    m_minWidth = value;
    Changed();
}

void LayoutElement::SetPreferredWidth(float value) {
    if (m_preferredWidth == value) return;
    m_preferredWidth = value;
    Changed();
}

void LayoutElement::SetFlexibleWidth(float value) {
    if (m_flexibleWidth == value) return;
    m_flexibleWidth = value;
    Changed();
}

void LayoutElement::SetMinHeight(float value) {
    if (m_minHeight == value) return;
    m_minHeight = value;
    Changed();
}

void LayoutElement::SetPreferredHeight(float value) {
    if (m_preferredHeight == value) return;
    m_preferredHeight = value;
    Changed();
}

void LayoutElement::SetFlexibleHeight(float value) {
    if (m_flexibleHeight == value) return;
    m_flexibleHeight = value;
    Changed();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (m_layoutPriority == priority) return;
    m_layoutPriority = priority;
    Changed();
}

}  // namespace Engine
