/*
 * Keeps a CPU pixel buffer together with a dirty rectangle and a version that tell a reader what
 * changed. Writes that take coordinates check them first, then store the pixels, grow the
 * rectangle and raise the version, so a rejected call changes nothing. Sampling changes raise the
 * version alone, as the pixels stay the same.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/assets/ImageData.h"

namespace Engine {

// rawData() exposes the pixels as bytes and FromImage copies whole rows of bytes in, so any
// padding would shift the pixels.
static_assert(sizeof(Color32) == 4, "Texture2D stores Color32 as packed RGBA8");

namespace {
std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }
}  // namespace

Texture2D::Texture2D(int width, int height, Color32 fill) { Reinitialize(width, height, fill); }

Texture2D Texture2D::FromImage(const ImageData& image) {
    // Signs are tested before the casts, which would turn a negative size into a huge one. A 2 x 3
    // image must bring 2 * 3 * 4 = 24 bytes.
    if (image.width < 0 || image.height < 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        throw std::invalid_argument("Texture2D::FromImage: image of " + SizeText(image.width, image.height) +
                                    " has " + std::to_string(image.rgba.size()) + " bytes of pixels");
    }
    Texture2D texture(image.width, image.height);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // With height 3, row 0 here reads source row 2, and row 2 reads source row 0.
        const std::uint8_t* source = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes;
        // An image of zero width has no bytes, and its pointers may be null, which memcpy does not
        // allow.
        if (rowBytes > 0) std::memcpy(texture.row(y), source, rowBytes);
    }
    return texture;
}

void Texture2D::Reinitialize(int width, int height, Color32 fill) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Texture2D: size " + SizeText(width, height) + " is negative");
    }
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    // Replaced rather than united with the old rectangle, which could reach outside the new size.
    m_dirty = PixelRect{0, 0, width, height};
    ++m_version;
}

void Texture2D::SetFilterMode(FilterMode mode) {
    m_filterMode = mode;
    ++m_version;
}

void Texture2D::SetWrapMode(TextureWrapMode mode) {
    m_wrapMode = mode;
    ++m_version;
}

void Texture2D::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw std::out_of_range("Texture2D: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the " + SizeText(m_width, m_height) + " texture");
    }
}

Color32 Texture2D::GetPixel(int x, int y) const {
    CheckInside(x, y);
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    CheckInside(x, y);
    row(y)[x] = color;
    // One rectangle covers all writes, so setting (0, 0) and then (9, 9) on a clean texture leaves
    // 10 x 10 pixels dirty.
    m_dirty = PixelRect::Union(m_dirty, PixelRect{x, y, 1, 1});
    ++m_version;
}

void Texture2D::SetPixels(int x, int y, int width, int height, std::span<const Color32> colors) {
    if (width < 0 || height < 0 ||
        colors.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("Texture2D::SetPixels: block of " + SizeText(width, height) + " given " +
                                    std::to_string(colors.size()) + " colours");
    }
    if (x < 0 || y < 0 || x + width > m_width || y + height > m_height) {
        throw std::out_of_range("Texture2D::SetPixels: block " + SizeText(width, height) + " at (" +
                                std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                SizeText(m_width, m_height) + " texture");
    }
    // An empty block must still pass the checks above, but leaves the dirty rectangle and the
    // version alone.
    if (width == 0 || height == 0) return;
    for (int r = 0; r < height; ++r) {
        std::copy_n(colors.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width), width,
                    row(y + r) + x);
    }
    m_dirty = PixelRect::Union(m_dirty, PixelRect{x, y, width, height});
    ++m_version;
}

void Texture2D::SetPixels(std::span<const Color32> colors) {
    if (colors.size() != m_pixels.size()) {
        throw std::invalid_argument("Texture2D::SetPixels: " + std::to_string(colors.size()) +
                                    " colours for a " + SizeText(m_width, m_height) + " texture");
    }
    SetPixels(0, 0, m_width, m_height, colors);
}

void Texture2D::Fill(Color32 color) {
    std::fill(m_pixels.begin(), m_pixels.end(), color);
    // On a texture without pixels the rectangle clips to nothing, so the version does not move.
    MarkDirty(PixelRect{0, 0, m_width, m_height});
}

void Texture2D::MarkDirty(const PixelRect& rect) {
    // Clipping keeps dirtyRect() within the pixel buffer: {-2, 0, 5, 1} on a texture 4 wide
    // becomes {0, 0, 3, 1}.
    const PixelRect clipped = PixelRect::Intersect(rect, PixelRect{0, 0, m_width, m_height});
    if (clipped.empty()) return;
    m_dirty = PixelRect::Union(m_dirty, clipped);
    ++m_version;
}

}  // namespace Engine
