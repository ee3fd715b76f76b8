/*
 * Builds stamp shapes from raw coverage bytes, a texture channel or a computed disc. The two
 * factories produce a tightly packed array and hand it to the constructor, which checks its size
 * and copies it inside a border of zeros. Code that reads the texels relies on that border staying
 * zero.
 */
#include "engine/render/Brush.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/Texture2D.h"

namespace Engine {

Brush::Brush(int width, int height, std::span<const std::uint8_t> alpha) {
    // The sign tests come first because a negative int cast to size_t would become a huge number.
    // A zero dimension is accepted with an empty array.
    if (width < 0 || height < 0 ||
        alpha.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("Brush: " + std::to_string(alpha.size()) + " coverage values for a " +
                                    std::to_string(width) + "x" + std::to_string(height) + " brush");
    }
    m_width = width;
    m_height = height;
    // A 2x1 brush gets 4x3 = 12 zero bytes; the loop below overwrites only the 2 inner ones, which
    // leaves the ring at zero.
    m_padded.assign(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            m_padded[Index(x, y)] =
                alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        }
    }
}

Brush Brush::FromTexture(const Texture2D& texture, int channel) {
    if (channel < 0 || channel > 3) {
        throw std::invalid_argument("Brush::FromTexture: channel " + std::to_string(channel) + " is not 0..3");
    }
    std::vector<std::uint8_t> alpha;
    alpha.reserve(texture.pixels().size());
    for (const Color32& c : texture.pixels()) {
        const std::uint8_t values[4] = {c.r, c.g, c.b, c.a};
        alpha.push_back(values[channel]);
    }
    return Brush(texture.width(), texture.height(), alpha);
}

Brush Brush::Disc(int diameter) {
    diameter = std::max(0, diameter);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(diameter) * static_cast<std::size_t>(diameter));
    const float radius = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            // Distance is measured from the texel's centre to the disc's, and coverage falls from
            // 1 to 0 across one texel around the radius. For diameter 4, corner texel (0, 0) is
            // about 2.12 away, so coverage is 2 - 2.12 + 0.5, about 0.38, stored as 97.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(diameter) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
        }
    }
    return Brush(diameter, diameter, alpha);
}

}  // namespace Engine
