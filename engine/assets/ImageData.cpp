/*
 * Turns an encoded image in memory into tightly packed RGBA by way of stb_image, copying the
 * pixels into a vector so that the result owns its memory.
 */
#include "engine/assets/ImageData.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

namespace Engine {

std::optional<ImageData> ImageData::Decode(std::span<const std::uint8_t> encoded, std::string& error) {
    if (encoded.empty()) {
        error = "empty image file";
        return std::nullopt;
    }
    // stb_image takes the length as an int, so this check keeps the cast below from overflowing.
    if (encoded.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "image file too large";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // stb_image keeps its failure reason in a global; fine here, decoding only runs on the main thread.
    stbi_uc* pixels = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height,
                                            &channels, STBI_rgb_alpha);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = std::string("cannot decode image: ") + (reason ? reason : "unknown format");
        return std::nullopt;
    }
    ImageData image;
    image.width = width;
    image.height = height;
    // STBI_rgb_alpha forces four channels whatever the file holds, hence the 4: a 2 by 3 image
    // takes 24 bytes.
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return image;
}

}  // namespace Engine
