#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
Vector2 LerpVector(Vector2 a, Vector2 b, Vector2 t) { return a + (b - a) * t; }
}  // namespace

Rect RectTransform::parentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect();
}

Rect RectTransform::rect() const {
    const Vector2 size = parentRect().size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect(-m_pivot * size, size);
}

Vector2 RectTransform::AnchorReference(const Rect& parentRectangle) const {
    return parentRectangle.min() + parentRectangle.size() * LerpVector(m_anchorMin, m_anchorMax, m_pivot);
}

void RectTransform::Sync() const {
    const Transform* p = parent();
    const std::uint64_t parentId = p ? p->instanceId() : 0;
    const Rect current = parentRect();
    if (!m_synced) {
        // A new RectTransform reads the position it took over as its anchoredPosition, so an element
        // created at the origin starts at its anchors, wherever the parent's pivot is.
        const Vector2 anchored(localPosition());
        m_synced = true;
        m_syncedParent = parentId;
        m_syncedParentRect = current;
        m_anchorReference = AnchorReference(current);
        const_cast<RectTransform*>(this)->SetLocalXY(m_anchorReference + anchored);
        return;
    }
    if (parentId != m_syncedParent) {
        // Reparented: the local position stands and anchoredPosition follows from it.
        m_syncedParent = parentId;
        m_syncedParentRect = current;
        m_anchorReference = AnchorReference(current);
        return;
    }
    if (current == m_syncedParentRect) return;
    // The parent's rectangle changed: anchoredPosition is what stays, so the element moves. The cache
    // is mutable and the move is a Transform write; reads that find the layout stale repair it here.
    const Vector2 anchored = Vector2(localPosition()) - m_anchorReference;
    m_syncedParentRect = current;
    m_anchorReference = AnchorReference(current);
    auto* self = const_cast<RectTransform*>(this);
    self->SetLocalXY(m_anchorReference + anchored);
    self->ChildrenFollow();
}

void RectTransform::ChildrenFollow() {
    GameObject& go = gameObject();
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&go.child(i).transform())) child->Sync();
    }
}

namespace {
void SyncSubtree(const GameObject& go) {
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        GameObject& child = go.child(i);
        if (auto* rt = dynamic_cast<RectTransform*>(&child.transform())) rt->SyncLayout();
    }
}
}  // namespace

void RectTransform::SyncLayout() {
    Sync();
    SyncSubtree(gameObject());
}

void RectTransform::MarkFrom(GameObject* object) {
    // Every level up, not only up to the first one already flagged: only the flags of root canvases
    // are ever cleared, so a flag below them says nothing about the levels above it.
    for (; object; object = object->parent()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&object->transform())) rt->m_layoutChanged = true;
    }
}

void RectTransform::MarkLayoutChanged() { MarkFrom(&gameObject()); }

void RectTransform::OnHierarchyChanged(GameObject* previousParent) {
    MarkLayoutChanged();
    if (previousParent == gameObject().parent()) return;
    // Moved: the tree it left is flagged too, and a canvas it carries may have become a root or
    // stopped being one.
    MarkFrom(previousParent);
    for (Canvas* canvas : gameObject().GetComponentsInChildren<Canvas>(true)) canvas->rectTransform().m_layoutChanged = true;
}

template <class Change>
void RectTransform::KeepAnchoredPosition(Change change) {
    // Children that have not been looked at yet take their basis from the rectangle as it is before
    // the change, so that they keep their anchoredPosition through it.
    SyncLayout();
    const Vector2 anchored = Vector2(localPosition()) - m_anchorReference;
    change();
    m_anchorReference = AnchorReference(m_syncedParentRect);
    SetLocalXY(m_anchorReference + anchored);
    ChildrenFollow();
}

void RectTransform::SetLocalXY(Vector2 xy) {
    const Vector3& local = localPosition();
    if (local.x == xy.x && local.y == xy.y) return;
    SetLocalPosition(Vector3(xy, local.z));
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == m_anchorMin) return;
    MarkLayoutChanged();
    KeepAnchoredPosition([&] { m_anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == m_anchorMax) return;
    MarkLayoutChanged();
    KeepAnchoredPosition([&] { m_anchorMax = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == m_anchorMin && max == m_anchorMax) return;
    MarkLayoutChanged();
    KeepAnchoredPosition([&] {
        m_anchorMin = min;
        m_anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == m_pivot) return;
    MarkLayoutChanged();
    KeepAnchoredPosition([&] { m_pivot = value; });
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return Vector2(localPosition()) - m_anchorReference;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Sync();
    const Vector2 xy = m_anchorReference + value;
    if (Vector2(localPosition()) != xy) MarkLayoutChanged();
    SetLocalXY(xy);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == m_sizeDelta) return;
    MarkLayoutChanged();
    KeepAnchoredPosition([&] { m_sizeDelta = value; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + m_sizeDelta * (Vector2(1.0f) - m_pivot); }

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - offsetMin();
    if (shift == Vector2(0.0f)) return;
    const Vector2 anchored = anchoredPosition() + shift * (Vector2(1.0f) - m_pivot);
    SetSizeDelta(m_sizeDelta - shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    if (shift == Vector2(0.0f)) return;
    const Vector2 anchored = anchoredPosition() + shift * m_pivot;
    SetSizeDelta(m_sizeDelta + shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = m_sizeDelta;
    delta[i] = size - parentRect().size()[i] * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Sync();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    Sync();
    // The overlay's view looks along +Z: intersect that line through the point with this element's plane.
    const Matrix4x4 toLocal = worldToLocalMatrix();
    const Vector3 origin = Vector3(toLocal * Vector4(screenPoint, 0.0f, 1.0f));
    const Vector3 direction = Vector3(toLocal * Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-6f) return std::nullopt;
    const float t = -origin.z / direction.z;
    return Vector2(origin + direction * t);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const std::optional<Vector2> local = ScreenPointToLocalPoint(screenPoint);
    return local && rect().Contains(*local);
}

RectTransform& RequireRectTransform(GameObject& object) {
    if (auto* rt = dynamic_cast<RectTransform*>(&object.transform())) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& b) {
    // Through the setters, so each keeps anchoredPosition the way it does in code; anchoredPosition itself
    // places the element against its anchors, whatever "transform" said about x and y.
    b.Base<Transform>()
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::RectTransform)
