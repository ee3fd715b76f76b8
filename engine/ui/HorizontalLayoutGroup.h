#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

template <class T>
class TypeBuilder;

class RectTransform;

// Padding inside a rectangle, in its units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;

    static void Reflect(TypeBuilder<RectOffset>& b);
};

// Places the active children that have a RectTransform (and no LayoutElement ignoring layout) in a
// row, left to right, inside the padding.
//   Along the row: each child gets its preferred width (childControlWidth; else it keeps its own),
//   shrunk towards its minimum when the row is too narrow; the space left over goes to children by
//   flexible width (childForceExpandWidth makes every child at least 1 flexible). With nothing
//   flexible the row as a whole sits where childAlignment says.
//   Across: with childControlHeight each child is as tall as the padded height, within its minimum
//   and (unless flexible) its preferred height; a child smaller than its cell sits by childAlignment.
// Children are anchored to the group's top-left corner. The layout is rebuilt at once when a setting
// changes, when enabled or asked (Rebuild), and after Update and LateUpdate whenever the children,
// their sizes or the group's rectangle changed.
class HorizontalLayoutGroup : public Component, public ILayoutElement {
public:
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& b);
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding);
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    bool childControlWidth() const { return m_controlSize[0]; }
    void SetChildControlWidth(bool control);
    bool childControlHeight() const { return m_controlSize[1]; }
    void SetChildControlHeight(bool control);
    bool childForceExpandWidth() const { return m_forceExpand[0]; }
    void SetChildForceExpandWidth(bool expand);
    bool childForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpandHeight(bool expand);
    // Right to left instead.
    bool reverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool reverse);

    void Rebuild();

    // The row's own sizes, for a group nested in another layout.
    float minWidth() const override { return Totals(0).min; }
    float preferredWidth() const override { return Totals(0).preferred; }
    float flexibleWidth() const override { return Totals(0).flexible; }
    float minHeight() const override { return Totals(1).min; }
    float preferredHeight() const override { return Totals(1).preferred; }
    float flexibleHeight() const override { return Totals(1).flexible; }
    int layoutPriority() const override { return 0; }

protected:
    void Awake() override;
    void OnEnable() override { Rebuild(); }
    void OnDisable() override;
    void Update() override { RebuildIfChanged(); }
    void LateUpdate() override { RebuildIfChanged(); }

private:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    std::vector<RectTransform*> Children() const;
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    Sizes Totals(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    void SetChildrenAlongAxis(int axis);
    std::vector<double> Signature() const;
    void RebuildIfChanged();

    RectOffset m_padding;
    float m_spacing = 0.0f;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_controlSize[2] = {true, true};
    bool m_forceExpand[2] = {true, true};
    bool m_reverse = false;
    std::vector<double> m_signature;
};

}  // namespace Engine
