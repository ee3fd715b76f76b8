#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

// One control point. Tangents are slopes (value per unit of time) on each side of the key; an
// infinite tangent on either side of a segment makes that segment hold its left key's value (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

// A 1D curve through keyframes kept sorted by time, interpolated with cubic Hermite segments. Outside the
// keys it holds the first or last key's value. No two keys share a time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; a key whose time an earlier key already has is dropped, as AddKey would.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // Straight line from (t0, v0) to (t1, v1). Equal times give a single key at v0.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // S-shaped: flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Index the key landed at, or -1 when a key with that time already exists (the curve is unchanged).
    // Throws std::invalid_argument for a non-finite time.
    int AddKey(const Keyframe& key);
    // Replaces the key at index and re-sorts; returns its new index. When another key already sits at
    // key.time, the moved key keeps its old time and only its value and tangents change.
    // Throws std::out_of_range for a bad index, std::invalid_argument for a non-finite time.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }
    const Keyframe& operator[](int index) const;

    // 0 for an empty curve.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace Engine
