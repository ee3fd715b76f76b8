#pragma once

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// Left-handed, +X right, +Y up, +Z forward. GLM's maths is used unchanged: its right-handed rotation
// formulas read as left-handed once +Z is taken as "into the screen", so a positive angle about +Y
// turns +Z towards +X and a positive angle about +X turns +Z towards -Y (pitches the nose down).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // constructed (w, x, y, z)
using Matrix4x4 = glm::mat4;

namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal), not a tolerance: use Approximately() for "close enough".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

constexpr float Abs(float value) { return value < 0.0f ? -value : value; }

constexpr float Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

constexpr int Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value sits between a and b, as 0..1; 0 when a == b (there is no "between").
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

// 1 for zero as well: callers use it to pick a direction, and zero must pick one.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Steps current towards target by at most maxDelta without overshooting. A negative maxDelta moves away.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Equal within a relative tolerance of one part in a million, so it works at any magnitude.
constexpr bool Approximately(float a, float b) {
    const float largest = Abs(a) > Abs(b) ? Abs(a) : Abs(b);
    const float relative = 0.000001f * largest;
    const float floor = Epsilon * 8.0f;
    return Abs(b - a) < (relative > floor ? relative : floor);
}

// Wraps t into [0, length]; unlike fmod, negative t wraps to the positive side.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Bounces t back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Shortest signed difference from current to target, in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// Interpolates with zero slope at both ends; t is clamped.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace Mathf

// Euler angles are degrees, applied Z first, then X, then Y: q = qY * qX * qZ.
Quaternion EulerToQuaternion(Vector3 degrees);
// Inverse of EulerToQuaternion. Each angle is in [0, 360); at the poles (pitch of +-90) z is 0 and the
// whole roll goes into y.
Vector3 QuaternionToEuler(Quaternion q);

// Identity for a zero axis; the axis need not be unit length.
Quaternion AngleAxis(float degrees, Vector3 axis);
// The rotation that turns +Z onto forward with +Y as close to up as it can get. When forward is
// parallel to up (or up is zero) the shortest turn from +Z to forward is used. Zero forward gives identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0.0f, 1.0f, 0.0f));
// Angle between two rotations in degrees, in [0, 180].
float Angle(Quaternion a, Quaternion b);
// Turns from towards to by at most maxDegrees, never past to.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// Spherical interpolation the short way round; t is clamped to [0, 1].
Quaternion Slerp(Quaternion a, Quaternion b, float t);

float Distance(Vector3 a, Vector3 b);
// Angle between two directions in degrees, in [0, 180]; 0 when either is zero.
float Angle(Vector3 from, Vector3 to);
// Steps current towards target by at most maxDelta along the straight line, without overshooting.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
// v with its component along normal removed; v unchanged for a zero normal.
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
// Angle from `from` to `to` in degrees, positive when turning by it about axis takes from towards to,
// in [-180, 180].
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

}  // namespace Engine
