#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Zarvo::Meta::Core {

class ArrayExt {
public:
    ArrayExt() = delete;

    // A new array of `length` elements copied from `data` starting at `index`. A range that does not
    // lie inside `data` throws std::out_of_range naming it.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
        if (index < 0 || length < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(length) > data.size()) {
            throw std::out_of_range("ArrayExt::SubArray: " + std::to_string(length) + " elements from index " +
                                    std::to_string(index) + " do not fit an array of " +
                                    std::to_string(data.size()));
        }
        return std::vector<T>(data.begin() + index, data.begin() + index + length);
    }

    // A new array with the same elements in random order: each element draws one non-negative key, in
    // array order, and the elements are sorted by key (stably, so equal keys keep their order). Keys
    // come from `random`; without one, from the engine's shared generator, so a run started with the
    // same seed shuffles the same way.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& array, Engine::Random& random) {
        std::vector<std::pair<int, std::size_t>> keys;
        keys.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            keys.emplace_back(random.Range(0, std::numeric_limits<int>::max()), i);
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        std::vector<T> shuffled;
        shuffled.reserve(array.size());
        for (const auto& key : keys) shuffled.push_back(array[key.second]);
        return shuffled;
    }
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& array) {
        return Shuffle(array, Engine::Random::Shared());
    }
};

}  // namespace Zarvo::Meta::Core
