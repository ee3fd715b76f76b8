/*
 * Edits and queries a rectangle whose maximum edges are recomputed from corner plus size on every
 * call, so edits need only keep those four fields right.
 */
#include "engine/core/Rect.h"

namespace Engine {

void Rect::SetXMin(float value) {
    // Read before x changes, because xMax() is x + width: with x 2 and width 6, a value of 5 keeps
    // the edge at 8 and leaves width 3.
    const float oldXMax = xMax();
    x = value;
    width = oldXMax - x;
}

void Rect::SetYMin(float value) {
    const float oldYMax = yMax();
    y = value;
    height = oldYMax - y;
}

void Rect::SetPosition(Vector2 value) {
    x = value.x;
    y = value.y;
}

void Rect::SetSize(Vector2 value) {
    width = value.x;
    height = value.y;
}

void Rect::SetCenter(Vector2 value) {
    // Uses the current size, so call SetSize first when changing both.
    x = value.x - width * 0.5f;
    y = value.y - height * 0.5f;
}

bool Rect::Contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& rectangle, Vector2 normalizedCoordinates) {
    return Vector2(Mathf::Lerp(rectangle.xMin(), rectangle.xMax(), normalizedCoordinates.x),
                   Mathf::Lerp(rectangle.yMin(), rectangle.yMax(), normalizedCoordinates.y));
}

Vector2 Rect::PointToNormalized(const Rect& rectangle, Vector2 point) {
    // A zero-width rectangle gives 0 here, as InverseLerp returns early on equal ends instead of
    // dividing by zero.
    return Vector2(Mathf::InverseLerp(rectangle.xMin(), rectangle.xMax(), point.x),
                   Mathf::InverseLerp(rectangle.yMin(), rectangle.yMax(), point.y));
}

}  // namespace Engine
