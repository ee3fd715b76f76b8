#pragma once

#include "engine/core/Math.h"

namespace Zarvo::Meta::Core {

class VectorExtension {
public:
    VectorExtension() = delete;

    // The point at t of the quadratic Bezier curve from p0 to p2 pulled towards p1; t is clamped to
    // [0, 1], so t = 0 gives p0 and t >= 1 gives p2.
    static Engine::Vector3 GetBezierCurvePoint(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, float t);
    static Engine::Vector2 GetBezierCurvePoint(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2, float t);
};

}  // namespace Zarvo::Meta::Core
