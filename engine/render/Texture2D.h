#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/GpuSlot.h"

namespace Engine {

struct ImageData;

// A rectangle of whole pixels: x, y is its minimum corner, width and height its size. Empty when
// either size is zero or less.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr int xMax() const { return x + width; }  // exclusive
    constexpr int yMax() const { return y + height; }  // exclusive
    constexpr bool Contains(int px, int py) const { return px >= x && px < xMax() && py >= y && py < yMax(); }
    constexpr int area() const { return empty() ? 0 : width * height; }

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    static constexpr PixelRect Union(const PixelRect& a, const PixelRect& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        const int x0 = a.x < b.x ? a.x : b.x;
        const int y0 = a.y < b.y ? a.y : b.y;
        const int x1 = a.xMax() > b.xMax() ? a.xMax() : b.xMax();
        const int y1 = a.yMax() > b.yMax() ? a.yMax() : b.yMax();
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
    // The overlap, or an empty rectangle.
    static constexpr PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
        const int x0 = a.x > b.x ? a.x : b.x;
        const int y0 = a.y > b.y ? a.y : b.y;
        const int x1 = a.xMax() < b.xMax() ? a.xMax() : b.xMax();
        const int y1 = a.yMax() < b.yMax() ? a.yMax() : b.yMax();
        if (x1 <= x0 || y1 <= y0) return PixelRect{};
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    }

    bool operator==(const PixelRect&) const = default;
};

// Trilinear: bilinear between reduced copies too (mipmaps), for textures drawn much smaller than they are.
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Clamp, Repeat };

// RGBA8 pixels on the CPU plus the slot for their GPU copy. Row 0 is the bottom row, so pixel (x, y)
// sits under texture coordinate ((x + 0.5) / width, (y + 0.5) / height) and rows upload to GL in
// storage order. Every write grows dirtyRect() over the pixels it touched; the renderer uploads that
// rectangle and calls ClearDirty(). A new texture is dirty all over (nothing is on the GPU yet).
class Texture2D {
public:
    Texture2D() = default;
    // Throws std::invalid_argument naming the size when either side is negative.
    Texture2D(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

    // ImageData rows run top to bottom; they are flipped so that row 0 here is the image's bottom row.
    // Throws std::invalid_argument when the image's pixel buffer does not match its size.
    static Texture2D FromImage(const ImageData& image);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    FilterMode filterMode() const { return m_filterMode; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(TextureWrapMode mode);

    // Pixel access; coordinates outside the texture throw std::out_of_range naming them.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // The block at (x, y) of size width x height, rows bottom to top, width * height entries (else
    // std::invalid_argument). The block must lie inside the texture (else std::out_of_range).
    void SetPixels(int x, int y, int width, int height, std::span<const Color32> colors);
    // The whole texture; colors.size() must equal width() * height().
    void SetPixels(std::span<const Color32> colors);
    std::vector<Color32> GetPixels() const { return m_pixels; }
    void Fill(Color32 color);
    // New size, every pixel set to fill; all of it dirty.
    void Reinitialize(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

    // Pixels in storage order (row 0 first), for uploads and tests.
    std::span<const Color32> pixels() const { return m_pixels; }
    const std::uint8_t* rawData() const { return reinterpret_cast<const std::uint8_t*>(m_pixels.data()); }

    // The union of every pixel written since the last ClearDirty (empty when nothing was).
    const PixelRect& dirtyRect() const { return m_dirty; }
    bool isDirty() const { return !m_dirty.empty(); }
    // Grows the dirty rectangle (clipped to the texture) for writes the texture cannot see.
    void MarkDirty(const PixelRect& rect);
    void ClearDirty() { m_dirty = PixelRect{}; }

    // Bumped by every change of pixels, size or sampling state.
    std::uint64_t version() const { return m_version; }

    // The renderer's; see GpuSlot.
    GpuSlot& gpu() const { return m_gpu; }

private:
    friend class PaintableTexture;

    void CheckInside(int x, int y) const;
    Color32* row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width); }

    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
    PixelRect m_dirty;
    std::uint64_t m_version = 1;
    std::string m_name;
    FilterMode m_filterMode = FilterMode::Bilinear;
    TextureWrapMode m_wrapMode = TextureWrapMode::Clamp;
    mutable GpuSlot m_gpu;
};

}  // namespace Engine
