#pragma once

#include <string>

#include "engine/assets/ImageData.h"

namespace Engine {

// Writes screenshots and other generated images.
struct PngFile {
    // False with the reason (naming the path) in `error` when the image is malformed or the file cannot
    // be written.
    static bool Write(const std::string& path, const ImageData& image, std::string& error);
};

}  // namespace Engine
