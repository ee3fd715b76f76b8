/*
 * Evaluates quadratic Bezier curves in 2D and 3D through one shared template.
 */
#include "meta/utils/VectorExtension.h"

namespace Zarvo::Meta::Core {

namespace {

template <class V>
V Lerp(V a, V b, float t) {
    return a + (b - a) * Engine::Mathf::Clamp01(t);
}

// Blends along both legs, then between the two results. With points 0, 10, 0 and t = 0.25 the legs
// give 2.5 and 7.5, and the curve 3.75.
template <class V>
V Bezier(V p0, V p1, V p2, float t) {
    return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t);
}

}  // namespace

Engine::Vector3 VectorExtension::GetBezierCurvePoint(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                                     float t) {
    return Bezier(p0, p1, p2, t);
}

Engine::Vector2 VectorExtension::GetBezierCurvePoint(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2,
                                                     float t) {
    return Bezier(p0, p1, p2, t);
}

}  // namespace Zarvo::Meta::Core
