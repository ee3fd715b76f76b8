/*
 * Turns the children's size requests into a row, one axis at a time: axis 0 is x, axis 1 is y.
 * Setters store a value and call Rebuild, which runs the x pass, then the y pass, then records a
 * signature of the inputs. Update and LateUpdate compare a fresh signature with the recorded one
 * and rebuild when they differ. Both passes read children through Children and ChildSizes and move
 * them with PlaceChild; Totals feeds the x pass and also answers a parent layout's size queries.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void HorizontalLayoutGroup::Awake() { RequireRectTransform(gameObject()); }

// Padding, like spacing, alignment and reversal, is not in the signature, so without this Rebuild
// a new value would go unnoticed until a child or the group's rectangle changed. It is stored
// first because Rebuild reads the member.
void HorizontalLayoutGroup::SetPadding(const RectOffset& padding) {
    m_padding = padding;
    Rebuild();
}

void HorizontalLayoutGroup::SetSpacing(float spacing) {
    m_spacing = spacing;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_childAlignment = alignment;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildControlWidth(bool control) {
    m_controlSize[0] = control;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildControlHeight(bool control) {
    m_controlSize[1] = control;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    m_forceExpand[0] = expand;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    m_forceExpand[1] = expand;
    Rebuild();
}

void HorizontalLayoutGroup::SetReverseArrangement(bool reverse) {
    m_reverse = reverse;
    Rebuild();
}

// Collected afresh on each call, in hierarchy order. The pointers are borrowed from the children.
// A child skipped here takes up no cell and no spacing.
std::vector<RectTransform*> HorizontalLayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    const GameObject& go = gameObject();
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        GameObject& child = go.child(i);
        if (!child.activeInHierarchy() || LayoutUtility::IgnoresLayout(child)) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(&child.transform())) children.push_back(rt);
    }
    return children;
}

// An uncontrolled child reports its sizeDelta as both minimum and preferred, so a narrow row
// cannot squeeze its cell below its own size.
HorizontalLayoutGroup::Sizes HorizontalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    Sizes sizes;
    if (m_controlSize[axis]) {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        sizes.min = child.sizeDelta()[axis];
        sizes.preferred = sizes.min;
    }
    // Applies to uncontrolled children too: their cell grows while their own size stays. A
    // flexible size of 0 becomes 1; 3 stays 3.
    if (m_forceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

HorizontalLayoutGroup::Sizes HorizontalLayoutGroup::Totals(int axis) const {
    const float padding = static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    Sizes total{padding, padding, 0.0f};
    const std::vector<RectTransform*> children = Children();
    for (const RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        if (axis == 1) {
            // Across the row the tallest child decides.
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + m_spacing;
            total.preferred += s.preferred + m_spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop adds a gap after every child, one more than the row has. Padding 10 + 10, spacing 5
    // and preferred widths 40 and 60 give 20 + 45 + 65 - 5 = 125. An empty row has no gap to take
    // back and totals just its padding.
    if (axis == 0 && !children.empty()) {
        total.min -= m_spacing;
        total.preferred -= m_spacing;
    }
    // Keeps the divisor in SetChildrenAlongAxis positive whenever the two totals differ.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

// The content size must come without padding, which is added here. With 200 available, 100
// required, padding 10 + 10 and alignment 0.5, the surplus is 80 and the offset 10 + 40 = 50.
float HorizontalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float available = RequireRectTransform(gameObject()).rect().size()[axis];
    const float surplus = available - (requiredWithoutPadding + padding);
    const float alignment = axis == 0 ? HorizontalAlignment(m_childAlignment) : VerticalAlignment(m_childAlignment);
    return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * alignment;
}

namespace {
// Positions are measured from the group's top-left corner: rightwards along x, downwards along y.
void PlaceChild(RectTransform& child, int axis, float position, float size, bool setSize) {
    // With both anchors on one point, sizeDelta is the child's actual size, which ChildSizes reads
    // back for uncontrolled children.
    child.SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    if (setSize) {
        Vector2 delta = child.sizeDelta();
        delta[axis] = size;
        child.SetSizeDelta(delta);
    }
    Vector2 anchored = child.anchoredPosition();
    const float pivot = child.pivot()[axis];
    // The pivot is measured from the bottom left and anchored y grows upwards, hence the sign and
    // the 1 - pivot. Position 10, size 40 and pivot 0.5 give x = 30 but y = -30.
    anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    child.SetAnchoredPosition(anchored);
}
}  // namespace

void HorizontalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = RequireRectTransform(gameObject()).rect().size()[axis];
    const bool control = m_controlSize[axis];
    const float alignment = axis == 0 ? HorizontalAlignment(m_childAlignment) : VerticalAlignment(m_childAlignment);
    std::vector<RectTransform*> children = Children();
    if (m_reverse) std::reverse(children.begin(), children.end());

    if (axis == 1) {
        const float inner = size - static_cast<float>(m_padding.vertical());
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(*child, axis);
            // The inner max keeps the bounds in order, as std::clamp requires. With size 100 and
            // padding 10 + 10, inner is 80: a flexible child gets 80, an inflexible one preferring
            // 30 gets 30, and one with minimum 90 gets 90.
            const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                PlaceChild(*child, axis, start, required, true);
            } else {
                const float own = child->sizeDelta()[axis];
                PlaceChild(*child, axis, start + (required - own) * alignment, own, false);
            }
        }
        return;
    }

    const Sizes total = Totals(axis);
    float position = static_cast<float>(m_padding.left);
    float perFlexible = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            // total.preferred already includes the padding, so it is taken out before StartOffset
            // adds it again.
            position = StartOffset(axis, total.preferred - static_cast<float>(m_padding.horizontal()));
        } else {
            // A surplus of 60 over flexible sizes 1 and 2 gives 20 per unit, so the children gain
            // 20 and 40.
            perFlexible = surplus / total.flexible;
        }
    }
    // Between the minimum (row too narrow for more) and the preferred sizes.
    float towardsPreferred = 0.0f;
    // Equal totals would divide by zero. With totals 100 and 200 and a size of 150 the factor is
    // 0.5, so a child ranging from 20 to 60 gets 40.
    if (total.min != total.preferred) {
        towardsPreferred = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    }
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float childSize = Mathf::Lerp(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
        if (control) {
            PlaceChild(*child, axis, position, childSize, true);
        } else {
            const float own = child->sizeDelta()[axis];
            PlaceChild(*child, axis, position + (childSize - own) * alignment, own, false);
        }
        // Advances by the cell, not by the child's own width, so an uncontrolled child does not
        // shift its neighbours.
        position += childSize + m_spacing;
    }
}

void HorizontalLayoutGroup::OnDisable() {
    // The children keep where the row put them, but a row nested in another layout stops answering.
    RequireRectTransform(gameObject()).MarkLayoutChanged();
}

void HorizontalLayoutGroup::Rebuild() {
    RequireRectTransform(gameObject()).MarkLayoutChanged();
    // Widths first: a wrapping Text only knows its preferred height once its width is settled.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
    // Taken last because the passes can change what it records, such as a preferred height that
    // depends on width; an earlier one would trigger a needless rebuild.
    m_signature = Signature();
}

std::vector<double> HorizontalLayoutGroup::Signature() const {
    std::vector<double> signature;
    const Rect own = RequireRectTransform(gameObject()).rect();
    signature.push_back(own.width);
    signature.push_back(own.height);
    for (const RectTransform* child : Children()) {
        // Ids in child order reveal a swap even between children of equal size.
        signature.push_back(static_cast<double>(child->instanceId()));
        for (int axis = 0; axis < 2; ++axis) {
            const Sizes s = ChildSizes(*child, axis);
            signature.push_back(s.min);
            signature.push_back(s.preferred);
            signature.push_back(s.flexible);
            // PlaceChild offsets by the pivot, so a changed pivot needs a new placement.
            signature.push_back(child->pivot()[axis]);
        }
    }
    return signature;
}

void HorizontalLayoutGroup::RebuildIfChanged() {
    if (Signature() != m_signature) Rebuild();
}

void RectOffset::Reflect(TypeBuilder<RectOffset>& b) {
    b.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& b) {
    using G = HorizontalLayoutGroup;
    // Registered through the setters, so a value written by reflection also rebuilds the row.
    b.Property("padding", &G::padding, &G::SetPadding)
        .Property("spacing", &G::spacing, &G::SetSpacing)
        .Property("childAlignment", &G::childAlignment, &G::SetChildAlignment)
        .Property("childControlWidth", &G::childControlWidth, &G::SetChildControlWidth)
        .Property("childControlHeight", &G::childControlHeight, &G::SetChildControlHeight)
        .Property("childForceExpandWidth", &G::childForceExpandWidth, &G::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &G::childForceExpandHeight, &G::SetChildForceExpandHeight)
        .Property("reverseArrangement", &G::reverseArrangement, &G::SetReverseArrangement);
}

}  // namespace Engine

ENGINE_RECORD(Engine::RectOffset)
ENGINE_COMPONENT(Engine::HorizontalLayoutGroup)
