#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/core/Math.h"

namespace Engine {

// A seedable pseudo-random generator (xoshiro128**) that gives the same sequence for the same seed on
// every platform and compiler: ranges are derived here with integer arithmetic and plain IEEE float
// operations, never through the standard library's distributions or transcendental functions, whose
// results differ between implementations. Not for anything security-related.
class Random {
public:
    explicit Random(std::uint32_t seed = 0);

    // Restarts the sequence; the same seed always gives the same sequence.
    void Seed(std::uint32_t seed);

    // Uniform in [minInclusive, maxExclusive). Returns minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform over the disc / ball of radius 1 (boundary included), and over the sphere's surface.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    // True with probability p: never for p <= 0, always for p >= 1.
    bool Chance(float p);

    // Uniform random permutation (Fisher-Yates), driven by this generator so it replays with the seed.
    template <std::random_access_iterator It>
    void Shuffle(It first, It last) {
        const auto count = last - first;
        for (auto i = count - 1; i > 0; --i) {
            const auto j = Range(0, static_cast<int>(i) + 1);
            if (j != i) {
                std::iter_swap(first + i, first + j);
            }
        }
    }

    // The process-wide generator. The application reseeds it from --seed at start-up so a run can be
    // replayed. Main thread only: it is unsynchronised, and draws from other threads would also make the
    // sequence depend on scheduling.
    static Random& Shared();

private:
    std::uint32_t NextUInt();
    // Uniform in [0, bound) without modulo bias; bound must be > 0.
    std::uint32_t NextBelow(std::uint32_t bound);
    // Uniform in [-1, 1] on a grid fine enough for game use, both ends included.
    float NextSigned();

    std::uint32_t m_state[4] = {};
};

}  // namespace Engine
