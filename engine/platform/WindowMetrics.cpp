/*
 * Converts window positions to screen pixels, flipping y from top-down to bottom-up; mouse
 * positions go through the point scale, while normalised touches multiply the pixel size directly.
 */
#include "engine/platform/WindowMetrics.h"

namespace Engine {

Vector2 WindowMetrics::scale() const {
    if (pointWidth <= 0 || pointHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return Vector2(1.0f);
    return Vector2(static_cast<float>(pixelWidth) / static_cast<float>(pointWidth),
                   static_cast<float>(pixelHeight) / static_cast<float>(pointHeight));
}

Vector2 WindowMetrics::PointToScreen(Vector2 point) const {
    const Vector2 s = scale();
    // At 2x with 1920 pixels of height, y = 10 gives 1920 - 20 = 1900.
    return Vector2(point.x * s.x, static_cast<float>(pixelHeight) - point.y * s.y);
}

Vector2 WindowMetrics::MouseToScreen(int x, int y) const {
    return PointToScreen(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
}

Vector2 WindowMetrics::NormalizedToScreen(float x, float y) const {
    return Vector2(x * static_cast<float>(pixelWidth), (1.0f - y) * static_cast<float>(pixelHeight));
}

}  // namespace Engine
