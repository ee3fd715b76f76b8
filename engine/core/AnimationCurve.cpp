/*
 * Stores keyframes sorted by time with no duplicates and blends between neighbours. The
 * constructors and factories all go through AddKey, which keeps that order, and MoveKey removes a
 * key and adds it again. Evaluate relies on the order for its binary search and on distinct times
 * for its division.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

void RequireFiniteTime(const char* where, float time) {
    if (!std::isfinite(time)) {
        throw std::invalid_argument(std::string(where) + ": key time must be finite, got " + std::to_string(time));
    }
}

bool ByTime(const Keyframe& key, float time) { return key.time < time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve{Keyframe{t0, v0}};
    }
    // Swapping both end points gives the same slope, so t0 may be later than t1; AddKey sorts the
    // keys.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve{Keyframe{t0, v0}};
    }
    // The tangents stay at their default of 0, which makes the curve flat at both keys.
    return AnimationCurve{Keyframe{t0, v0}, Keyframe{t1, v1}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) {
        return AnimationCurve{Keyframe{t0, value}};
    }
    return AnimationCurve{Keyframe{t0, value}, Keyframe{t1, value}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    RequireFiniteTime("AnimationCurve::AddKey", key.time);
    // Finds the first key not earlier than the new one, which is both the insertion point and the
    // only place a duplicate can be. With keys at 0 and 2, time 1 lands at index 1.
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time, ByTime);
    if (at != m_keys.end() && at->time == key.time) {
        return -1;
    }
    const auto index = at - m_keys.begin();
    m_keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    // Checks the index and takes a copy, as a reference would not survive the erase below. The
    // time is checked before the erase too, so a throw from either check leaves the curve
    // unchanged.
    const Keyframe old = (*this)[index];
    RequireFiniteTime("AnimationCurve::MoveKey", key.time);
    m_keys.erase(m_keys.begin() + index);
    const int placed = AddKey(key);
    if (placed >= 0) {
        return placed;
    }
    // The wanted time is taken by another key. The old time was freed by the erase, so this second
    // AddKey finds no clash: with keys at 0, 1 and 2, moving index 0 to time 2 leaves it at time
    // 0.
    Keyframe kept = key;
    kept.time = old.time;
    return AddKey(kept);
}

void AnimationCurve::RemoveKey(int index) {
    (void)(*this)[index];
    m_keys.erase(m_keys.begin() + index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= length()) {
        throw std::out_of_range("AnimationCurve: key index " + std::to_string(index) + " out of range for " +
                                std::to_string(length()) + " keys");
    }
    return m_keys[static_cast<std::size_t>(index)];
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (!(time > m_keys.front().time)) {
        // Also catches NaN, which would otherwise fall through every comparison below.
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // First key strictly after time; the segment is [right - 1, right]. Landing exactly on a key starts
    // that key's segment, so a step curve already shows the new value at the key's time.
    const auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    // The early returns leave time strictly between the first and last keys, so right is neither
    // begin nor end and both neighbours exist.
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;

    const float duration = k1.time - k0.time;
    // Slopes are per unit of time, while the blend runs over t from 0 to 1, so they are scaled by
    // the segment's length.
    const float m0 = k0.outTangent * duration;
    const float m1 = k1.inTangent * duration;
    if (!std::isfinite(m0) || !std::isfinite(m1)) {
        return k0.value;
    }
    const float t = (time - k0.time) / duration;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Cubic Hermite weights; h00 and h01 sum to 1. With flat tangents and values 0 to 10, t = 0.25
    // gives h01 = 0.15625 and a result of 1.5625.
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

}  // namespace Engine
