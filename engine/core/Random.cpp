#include "engine/core/Random.h"

#include <cmath>

namespace Engine {

namespace {

// Spreads a 32-bit seed over the 128-bit state; consecutive seeds give unrelated sequences.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// 24 bits is the most a float in [0, 1] can take evenly.
constexpr std::uint32_t kUnitSteps = (1u << 24) - 1u;

}  // namespace

Random::Random(std::uint32_t seed) { Seed(seed); }

void Random::Seed(std::uint32_t seed) {
    std::uint64_t mix = seed;
    const std::uint64_t a = SplitMix64(mix);
    const std::uint64_t b = SplitMix64(mix);
    m_state[0] = static_cast<std::uint32_t>(a);
    m_state[1] = static_cast<std::uint32_t>(a >> 32);
    m_state[2] = static_cast<std::uint32_t>(b);
    m_state[3] = static_cast<std::uint32_t>(b >> 32);
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) {
        // The all-zero state is a fixed point of the generator.
        m_state[0] = 1;
    }
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = RotateLeft(m_state[1] * 5u, 7) * 9u;
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 11);
    return result;
}

std::uint32_t Random::NextBelow(std::uint32_t bound) {
    // Lemire's multiply-and-reject: the high word of x * bound is uniform once the few low words that
    // would over-represent some results are thrown away.
    std::uint64_t product = std::uint64_t{NextUInt()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{NextUInt()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span can reach 2^32 - 1 (INT_MIN to INT_MAX), which only fits unsigned.
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - std::int64_t{minInclusive});
    return static_cast<int>(std::int64_t{minInclusive} + std::int64_t{NextBelow(span)});
}

float Random::Value() { return static_cast<float>(NextBelow(kUnitSteps + 1u)) / static_cast<float>(kUnitSteps); }

float Random::Range(float minInclusive, float maxInclusive) {
    const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    // Rounding in lo + (hi - lo) * v can land a hair outside; the ends themselves are fine to return.
    return Mathf::Clamp(lo + (hi - lo) * Value(), lo, hi);
}

float Random::NextSigned() { return Value() * 2.0f - 1.0f; }

Vector2 Random::InsideUnitCircle() {
    // Rejection from the square: uniform, and (unlike sqrt/cos/sin) bit-identical everywhere.
    for (;;) {
        const Vector2 p(NextSigned(), NextSigned());
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(NextSigned(), NextSigned(), NextSigned());
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    // Points inside the ball, pushed out to the surface, are uniform on it. sqrt is correctly rounded by
    // IEEE, so this stays reproducible; points too near the centre are redrawn as their direction is noise.
    for (;;) {
        const Vector3 p(NextSigned(), NextSigned(), NextSigned());
        const float sqrLength = p.x * p.x + p.y * p.y + p.z * p.z;
        if (sqrLength <= 1.0f && sqrLength > 1e-8f) {
            return p / std::sqrt(sqrLength);
        }
    }
}

bool Random::Chance(float p) {
    if (!(p > 0.0f)) {
        return false;
    }
    if (p >= 1.0f) {
        return true;
    }
    // A draw from [0, 1) so that p is exactly the probability.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f) < p;
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace Engine
