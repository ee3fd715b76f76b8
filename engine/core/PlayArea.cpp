/*
 * Fits a centred screen into a surface by trimming width or height, never both, when the aspect
 * ratio falls outside the allowed range.
 */
#include "engine/core/PlayArea.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PlayArea PlayArea::Fit(int surfaceWidth, int surfaceHeight, const std::optional<AspectRange>& shape) {
    PlayArea area;
    area.surfaceWidth = std::max(1, surfaceWidth);
    area.surfaceHeight = std::max(1, surfaceHeight);
    area.width = area.surfaceWidth;
    area.height = area.surfaceHeight;
    // Negated comparisons also turn away NaN bounds, leaving the full surface.
    if (!shape || !(shape->narrowest > 0.0f) || !(shape->widest >= shape->narrowest)) return area;
    const double aspect = static_cast<double>(area.surfaceWidth) / area.surfaceHeight;
    if (aspect > shape->widest) {
        // With widest 1.5, a 1920x1080 surface gives width 1620 and x 150. The clamp keeps at
        // least one pixel.
        area.width = std::clamp(static_cast<int>(std::lround(area.surfaceHeight * static_cast<double>(shape->widest))), 1,
                                area.surfaceWidth);
    } else if (aspect < shape->narrowest) {
        area.height = std::clamp(static_cast<int>(std::lround(area.surfaceWidth / static_cast<double>(shape->narrowest))),
                                 1, area.surfaceHeight);
    }
    // An odd leftover pixel goes to the right or top bar.
    area.x = (area.surfaceWidth - area.width) / 2;
    area.y = (area.surfaceHeight - area.height) / 2;
    return area;
}

}  // namespace Engine
