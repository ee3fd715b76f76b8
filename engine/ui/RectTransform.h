#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/Transform.h"

namespace Engine {

template <class T>
class TypeBuilder;

class GameObject;

// The Transform of a UI element: a rectangle placed inside its parent's rectangle.
//
//   size             = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect()           = (-pivot * size, size), local to the element (the pivot is its origin)
//   anchor reference = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot)
//   localPosition.xy = anchor reference + anchoredPosition
//
// The parent's rectangle is its RectTransform's rect(); a parent without one (or no parent) counts
// as a zero-sized rectangle at its origin. A root canvas drives its own RectTransform so that world
// coordinates under it are screen pixels (see Canvas).
//
// The local position stays the Transform's: moving the element through the Transform (a tween, a
// SetPosition) moves its anchoredPosition with it. Changing anchors, pivot or the parent's rectangle
// keeps anchoredPosition and moves the element; children follow at once. A new RectTransform takes
// the local position of the Transform it replaced as its anchoredPosition (an object created at the
// origin starts on its anchors). After a reparent the local position is kept and anchoredPosition
// is re-derived against the new parent. Both take effect the next time this element's layout is
// read or written, or at SyncLayout (a root canvas syncs its tree in the frame after anything in it
// changed: every layout setter, reparenting and switching objects on or off tell it through
// MarkLayoutChanged).
//
// In a prefab a RectTransform is an entry of the object's "components", and takes the place of its
// Transform: {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
// "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}. The object's "transform" still gives z, rotation and
// scale, and x and y when anchoredPosition is left out (they become the anchoredPosition, as above).
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    static void Reflect(TypeBuilder<RectTransform>& b);
    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 value);

    // The lower-left and upper-right corners relative to the anchors. Setting one keeps the other
    // corner where it is (sizeDelta and anchoredPosition change together).
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // Makes the rectangle `size` long along `axis` with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // For overlay canvases, where world coordinates are screen pixels: the point on this element's
    // plane under screenPoint, in its local space; nullopt when the element is seen edge-on.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The parent's rectangle (zero-sized when the parent has no RectTransform).
    Rect parentRect() const;

    // Brings this element and everything below it up to date with reparenting and new components.
    void SyncLayout();

    // Something that decides where this element or one below it goes changed: flags this rectangle
    // and every rectangle above it, so that the root canvas over them fits again at the next frame.
    void MarkLayoutChanged();
    // Flagged since the canvas on this object last fitted (see Canvas); new rectangles start flagged.
    bool layoutChanged() const { return m_layoutChanged; }
    void ClearLayoutChanged() { m_layoutChanged = false; }

protected:
    void OnHierarchyChanged(GameObject* previousParent) override;

private:
    static void MarkFrom(GameObject* object);
    Vector2 AnchorReference(const Rect& parentRectangle) const;
    // Re-derives the anchor reference when the parent or its rectangle changed behind our back.
    void Sync() const;
    // Applies a change to anchors or pivot while keeping anchoredPosition.
    template <class Change>
    void KeepAnchoredPosition(Change change);
    void SetLocalXY(Vector2 xy);
    void ChildrenFollow();

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_sizeDelta{100.0f};
    bool m_layoutChanged = true;

    // What the local position was last derived against.
    mutable bool m_synced = false;
    mutable std::uint64_t m_syncedParent = 0;  // instance id of the parent Transform; 0 for none
    mutable Rect m_syncedParentRect;
    mutable Vector2 m_anchorReference{0.0f};
};

// The object's RectTransform, replacing its plain Transform with one if needed (UI components call
// this so they work on an object that was created without one).
RectTransform& RequireRectTransform(GameObject& object);

}  // namespace Engine
