/*
 * Blends between two values and finds a value's place on a range.
 */
#include "meta/utils/MathExtension.h"

#include "engine/core/Math.h"

namespace Zarvo::Meta::Core {

double MathExtension::Lerp(double a, double b, float t) {
    return a + (b - a) * static_cast<double>(Engine::Mathf::Clamp01(t));
}

// On a downward range 20 to 10, 12 gives -8 / -10 = 0.8.
float MathExtension::ConvertRangeToNormalizedRange(float value, float oldMin, float oldMax) {
    return (value - oldMin) / (oldMax - oldMin);
}

}  // namespace Zarvo::Meta::Core
