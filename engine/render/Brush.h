#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Texture2D;

// A stamp shape: coverage in [0, 1] per texel, rows bottom to top like Texture2D. Kept with a ring of
// zero texels around it so bilinear sampling near the edge needs no bounds checks and fades to zero
// outside the shape. Build one per brush image and reuse it; PaintableTexture::Stamp also takes a
// Texture2D or a raw array and builds a temporary one.
class Brush {
public:
    Brush() = default;
    // From one byte per texel, width * height of them (else std::invalid_argument).
    Brush(int width, int height, std::span<const std::uint8_t> alpha);
    // From one channel of a texture (0 = r .. 3 = a).
    static Brush FromTexture(const Texture2D& texture, int channel = 3);
    // A filled disc of the given diameter in texels with a one-texel soft rim.
    static Brush Disc(int diameter);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    // Coverage of texel (x, y); 0 outside the brush.
    float At(int x, int y) const { return static_cast<float>(m_padded[Index(x, y)]) / 255.0f; }

private:
    friend class PaintableTexture;

    std::size_t Index(int x, int y) const {
        if (x < -1 || y < -1 || x > m_width || y > m_height) return 0;  // the first padded texel is zero
        return static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(m_width + 2) + static_cast<std::size_t>(x + 1);
    }

    int m_width = 0;
    int m_height = 0;
    // (width + 2) x (height + 2) coverage bytes: stamping works in fixed point, and bytes keep a 64-texel
    // brush in a few cache lines.
    std::vector<std::uint8_t> m_padded;
};

}  // namespace Engine
