#pragma once

#include <cstdint>
#include <memory>

namespace Engine {
class PaintableTexture;
class Texture2D;
}  // namespace Engine

namespace Game {

// Pixel counting for the stains, on the red channel only: a pixel is opaque when its red value is
// above 0.1 (from 26/255 up) and transparent at 0.1 or below (up to 25/255).
//
// A mask being painted keeps its transparent count as it is stamped (TextureDrawer sets it up to count
// exactly this class), so counting on a PaintableTexture costs nothing; a mask counting something else,
// and any plain texture, is scanned pixel by pixel.
class TextureExtensions {
public:
    // The highest red value, in 8-bit steps, that still counts as transparent.
    static constexpr std::uint8_t kTransparentMaxRed = 25;
    static constexpr int kRedChannel = 0;

    // A new CPU copy of the same size and pixels.
    static std::shared_ptr<Engine::Texture2D> ToTexture2D(const Engine::Texture2D& texture);

    static int GetOpaquePixels(const Engine::Texture2D& texture);
    static int GetTransparentPixels(const Engine::Texture2D& texture);
    static int GetAllPixels(const Engine::Texture2D& texture);

    static int GetOpaquePixels(const Engine::PaintableTexture& mask);
    static int GetTransparentPixels(const Engine::PaintableTexture& mask);
    static int GetAllPixels(const Engine::PaintableTexture& mask);

    // Whether the mask's maintained count is the transparent class above.
    static bool CountsTransparentPixels(const Engine::PaintableTexture& mask);
    static bool IsTransparent(std::uint8_t red) { return red <= kTransparentMaxRed; }
};

}  // namespace Game
