#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// "sound" and "font" assets: the file's bytes, undecoded. The audio and text systems decode them
// where they are used, so the database does not need to know their formats.
struct BinaryAsset {
    std::vector<std::uint8_t> bytes;
};

}  // namespace Engine
