#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Engine {

// A set of the 32 object layers (GameObject::layer(), 0..31), one bit each. Layer names live in
// Layers (content/layers.json); this only knows numbers. Default-constructed it holds no layer.
struct LayerMask {
    std::uint32_t value = 0;

    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return LayerMask{0u}; }
    // Throws std::out_of_range for a layer outside 0..31, which would otherwise shift into nothing.
    static constexpr LayerMask FromLayer(int layer) {
        if (layer < 0 || layer > 31) {
            throw std::out_of_range("LayerMask::FromLayer: layer " + std::to_string(layer) + " is outside 0..31");
        }
        return LayerMask{1u << layer};
    }

    // Lenient form for names looked up at run time: a layer outside 0..31 (say -1, "no such name")
    // gives the empty mask.
    static constexpr LayerMask Of(int layer) { return layer >= 0 && layer <= 31 ? LayerMask{1u << layer} : LayerMask{}; }

    // False for a layer outside 0..31: no object can be on it.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer <= 31 && (value & (1u << layer)) != 0; }

    constexpr LayerMask operator|(LayerMask other) const { return LayerMask{value | other.value}; }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask{value & other.value}; }
    constexpr LayerMask operator~() const { return LayerMask{~value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace Engine
