#pragma once

namespace Zarvo::Meta::Core {

class MathExtension {
public:
    MathExtension() = delete;

    // a + (b - a) * t, with t clamped to [0, 1] first.
    static double Lerp(double a, double b, float t);
    // Where value sits on the old range, as (value - oldMin) / (oldMax - oldMin); not clamped, and
    // the range may run downwards.
    static float ConvertRangeToNormalizedRange(float value, float oldMin, float oldMax);
};

}  // namespace Zarvo::Meta::Core
