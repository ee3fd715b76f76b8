/*
 * Checks that an image's byte count matches its dimensions, then hands it to stb as a PNG,
 * reporting failure through text.
 */
#include "engine/platform/PngFile.h"

#include <stb/stb_image_write.h>

namespace Engine {

bool PngFile::Write(const std::string& path, const ImageData& image, std::string& error) {
    // The sign tests come first because a negative dimension would turn huge in the casts: 2x3
    // needs exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "cannot write '" + path + "': the image of " + std::to_string(image.width) + "x" +
                std::to_string(image.height) + " has " + std::to_string(image.rgba.size()) + " bytes of pixels";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write '" + path + "' (is the folder there and writable?)";
        return false;
    }
    return true;
}

}  // namespace Engine
