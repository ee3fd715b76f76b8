#pragma once

#include "engine/core/Math.h"

namespace Engine {

// A 2D rectangle stored as position (its minimum corner) and size. Edge setters move one edge and keep
// the opposite one where it was, so the size changes instead.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float rectX, float rectY, float rectWidth, float rectHeight)
        : x(rectX), y(rectY), width(rectWidth), height(rectHeight) {}
    Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    void SetXMin(float value);
    void SetYMin(float value);
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }

    Vector2 position() const { return Vector2(x, y); }
    void SetPosition(Vector2 value);
    Vector2 size() const { return Vector2(width, height); }
    void SetSize(Vector2 value);
    Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    // Moves the rectangle, keeping its size.
    void SetCenter(Vector2 value);
    Vector2 min() const { return Vector2(xMin(), yMin()); }
    Vector2 max() const { return Vector2(xMax(), yMax()); }

    // Minimum edges inclusive, maximum edges exclusive, so rectangles tiling a grid never both claim a
    // point on their shared edge. A rectangle with negative width or height contains nothing.
    bool Contains(Vector2 point) const;
    // True when the interiors overlap; rectangles that only share an edge do not.
    bool Overlaps(const Rect& other) const;

    // (0,0) is the minimum corner and (1,1) the maximum; coordinates are clamped to the rectangle.
    static Vector2 NormalizedToPoint(const Rect& rectangle, Vector2 normalizedCoordinates);
    static Vector2 PointToNormalized(const Rect& rectangle, Vector2 point);

    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
