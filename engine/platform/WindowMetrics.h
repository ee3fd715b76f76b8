#pragma once

#include "engine/core/Math.h"

namespace Engine {

// A window measured two ways: in points, which the windowing system and its mouse and touch events
// use (origin top-left), and in drawable pixels, which GL renders into and the game's Screen reports
// (origin bottom-left). On a high-DPI display one point covers several pixels.
struct WindowMetrics {
    int pointWidth = 0;
    int pointHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;

    // Pixels per point each way; 1 while either size is unknown (a minimised window reports 0).
    Vector2 scale() const;

    // A position in window points, fractions allowed, as screen pixels. Not clamped: a drag that
    // leaves the window keeps reporting where it is.
    Vector2 PointToScreen(Vector2 point) const;
    // A mouse position in whole points: the centre of the block of pixels that point covers, so the
    // top-left point of a 2x window lands on pixel (1, height - 1), inside the screen.
    Vector2 MouseToScreen(int x, int y) const;
    // A touch position normalised to the window (0 to 1 from the top-left) as screen pixels.
    Vector2 NormalizedToScreen(float x, float y) const;

    bool operator==(const WindowMetrics&) const = default;
};

}  // namespace Engine
