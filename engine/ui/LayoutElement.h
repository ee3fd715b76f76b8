#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

// Overrides the sizes a layout group sees for this object (negative: no override), or keeps the
// object out of the layout altogether with ignoreLayout. It outranks Text and nested groups.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    float minWidth() const override { return m_minWidth; }
    void SetMinWidth(float value);
    float preferredWidth() const override { return m_preferredWidth; }
    void SetPreferredWidth(float value);
    float flexibleWidth() const override { return m_flexibleWidth; }
    void SetFlexibleWidth(float value);
    float minHeight() const override { return m_minHeight; }
    void SetMinHeight(float value);
    float preferredHeight() const override { return m_preferredHeight; }
    void SetPreferredHeight(float value);
    float flexibleHeight() const override { return m_flexibleHeight; }
    void SetFlexibleHeight(float value);
    int layoutPriority() const override { return m_layoutPriority; }
    void SetLayoutPriority(int priority);

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_layoutPriority = 1;

    // The layout group above reads these: its canvas lays out again.
    void Changed();
};

}  // namespace Engine
