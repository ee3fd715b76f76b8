#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

// Overrides the sizes a layout group sees for this object (negative: no override), or keeps the
// object out of the layout altogether with ignoreLayout. It outranks Text and nested groups.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }

    float minWidth() const override { return m_minWidth; }
    void SetMinWidth(float value) { m_minWidth = value; }
    float preferredWidth() const override { return m_preferredWidth; }
    void SetPreferredWidth(float value) { m_preferredWidth = value; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    void SetFlexibleWidth(float value) { m_flexibleWidth = value; }
    float minHeight() const override { return m_minHeight; }
    void SetMinHeight(float value) { m_minHeight = value; }
    float preferredHeight() const override { return m_preferredHeight; }
    void SetPreferredHeight(float value) { m_preferredHeight = value; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    void SetFlexibleHeight(float value) { m_flexibleHeight = value; }
    int layoutPriority() const override { return m_layoutPriority; }
    void SetLayoutPriority(int priority) { m_layoutPriority = priority; }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_layoutPriority = 1;
};

}  // namespace Engine
