#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {

namespace {

const Quaternion kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Below this length a direction is treated as zero: normalising it would only amplify noise.
constexpr float kMinDirectionLength = 1e-5f;

// Wraps degrees into [0, 360) and returns +0 rather than -0 so callers can compare results exactly.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    auto result = static_cast<float>(wrapped);
    // A value a hair below 360 can round up to 360 in float.
    if (result >= 360.0f) {
        result = 0.0f;
    }
    return result + 0.0f;
}

// The shortest turn taking +Z onto the unit vector `to`.
Quaternion FromForward(Vector3 to) {
    if (to.z < -0.999999f) {
        // Opposite: any perpendicular axis works; turning about +Y keeps up pointing up.
        return Quaternion(0.0f, 0.0f, 1.0f, 0.0f);
    }
    // Half-way quaternion: (1 + cos, sin * axis) normalised is the rotation by the full angle.
    const Vector3 axis = glm::cross(Vector3(0.0f, 0.0f, 1.0f), to);
    return glm::normalize(Quaternion(1.0f + to.z, axis.x, axis.y, axis.z));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = glm::normalize(a);
    b = glm::normalize(b);
    float cosTheta = glm::dot(a, b);
    // q and -q are the same rotation; pick the one on a's side so the arc is the short one.
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by, and a normalised lerp is as good.
        return glm::normalize(a + (b - a) * t);
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(a * wa + b * wb);
}

}  // namespace

Quaternion EulerToQuaternion(Vector3 degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * Mathf::Deg2Rad, Vector3(1.0f, 0.0f, 0.0f));
    const Quaternion qy = glm::angleAxis(degrees.y * Mathf::Deg2Rad, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion qz = glm::angleAxis(degrees.z * Mathf::Deg2Rad, Vector3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

Vector3 QuaternionToEuler(Quaternion q) {
    // Worked in double so rotations close to the poles still decompose accurately.
    const double len = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (!(len > 0.0)) {
        return Vector3(0.0f);
    }
    const double w = q.w / len;
    const double x = q.x / len;
    const double y = q.y / len;
    const double z = q.z / len;

    // Entries of R = Ry * Rx * Rz that isolate each angle:
    //   m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x), m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(-m12, cosX);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosX > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so roll is folded into yaw.
        yaw = std::atan2(-m20, m00);
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return Vector3(WrapDegrees(pitch * kToDegrees), WrapDegrees(yaw * kToDegrees), WrapDegrees(roll * kToDegrees));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const float len = glm::length(axis);
    if (!(len > 0.0f)) {
        return kIdentity;
    }
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / len);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const float forwardLength = glm::length(forward);
    if (!(forwardLength > kMinDirectionLength)) {
        return kIdentity;
    }
    const Vector3 z = forward / forwardLength;
    const float upLength = glm::length(up);
    const Vector3 right = glm::cross(up, z);
    const float rightLength = glm::length(right);
    // |up x z| = |up| sin(angle); compare relative to |up| so the cut-off does not depend on up's length.
    if (!(upLength > kMinDirectionLength) || !(rightLength > upLength * 1e-6f)) {
        return FromForward(z);
    }
    const Vector3 x = right / rightLength;
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation, from atan2 rather than acos(dot) so tiny angles keep their precision.
    const Quaternion d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float sinHalf = glm::length(Vector3(d.x, d.y, d.z));
    return 2.0f * std::atan2(sinHalf, std::abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

float Distance(Vector3 a, Vector3 b) { return glm::length(b - a); }

float Angle(Vector3 from, Vector3 to) {
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Mathf::Rad2Deg;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = glm::dot(toTarget, toTarget);
    if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDelta;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    const float sqrLength = glm::dot(normal, normal);
    if (!(sqrLength > 0.0f)) {
        return v;
    }
    return v - normal * (glm::dot(v, normal) / sqrLength);
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

}  // namespace Engine
