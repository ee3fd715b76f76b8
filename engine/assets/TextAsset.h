#pragma once

#include <string>

namespace Engine {

// A "text" asset: the file's bytes as they are (UTF-8 expected, not checked).
struct TextAsset {
    std::string text;
};

}  // namespace Engine
