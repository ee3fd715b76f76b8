#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Engine {

// Shader files are written in the GLSL ES 3.00 subset without a #version line, so the same text can
// serve desktop GL 3.3 now and WebGL2 later. The loader adds the version line for the target and one
// "#define KEYWORD 1" per enabled keyword of the variant.
struct GlShaderSource {

    // Throws std::invalid_argument naming the file when the text has its own #version line (it would
    // no longer be the first line once the loader prepends).
    static std::string Compose(std::string_view fileText, const std::set<std::string, std::less<>>& keywords,
                               std::string_view fileName);
};

}  // namespace Engine
