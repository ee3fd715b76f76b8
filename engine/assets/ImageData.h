#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A decoded "texture" asset: 8-bit RGBA, rows top to bottom, no padding (rgba.size() is
// width * height * 4).
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Decodes PNG (or any other format stb_image reads). On failure returns nullopt and says why in
    // `error`.
    static std::optional<ImageData> Decode(std::span<const std::uint8_t> encoded, std::string& error);
};

}  // namespace Engine
