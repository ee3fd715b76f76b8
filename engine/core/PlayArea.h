#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Engine {

// Where the game's screen sits on the surface a frame is shown on (a window's drawable area, an
// offscreen picture), in whole pixels from the surface's bottom-left. The screen fills the surface
// unless the surface is shaped outside the range the game is laid out for: then the screen is the
// largest centred area inside that range, and the rest of the surface is bars, beside it on a surface
// too wide and above and below it on one too tall.
struct PlayArea {
    // Width over height, both ends included.
    struct AspectRange {
        float narrowest = 0.0f;
        float widest = 0.0f;
    };

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int surfaceWidth = 0;
    int surfaceHeight = 0;

    // The whole surface when `shape` is unset or the surface is inside it. Sizes are at least 1.
    static PlayArea Fit(int surfaceWidth, int surfaceHeight, const std::optional<AspectRange>& shape);

    // A point of the surface (pixels from its bottom-left) as a point of the screen; points on the bars
    // fall outside the screen.
    Vector2 SurfaceToScreen(Vector2 surfacePixel) const {
        return surfacePixel - Vector2(static_cast<float>(x), static_cast<float>(y));
    }
    bool fillsSurface() const { return x == 0 && y == 0 && width == surfaceWidth && height == surfaceHeight; }
    bool operator==(const PlayArea&) const = default;
};

}  // namespace Engine
