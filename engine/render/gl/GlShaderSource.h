#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Shader files are written in the GLSL ES 3.00 subset without a #version line, so the same text can
// serve desktop GL 3.3 now and WebGL2 later. The loader adds the version line for the target and one
// "#define KEYWORD 1" per enabled keyword of the variant.
struct GlShaderSource {

    // Throws std::invalid_argument naming the file when the text has its own #version line (it would
    // no longer be the first line once the loader prepends).
    static std::string Compose(std::string_view fileText, const std::set<std::string, std::less<>>& keywords,
                               std::string_view fileName);

    // The uniforms declared one to a line as `uniform [precision] type name;` with a number, vector or
    // matrix type, in the order of the text; samplers, arrays and several names to a line are left out.
    static std::vector<std::string> NumericUniforms(std::string_view fileText);
    // The text with the declarations of `names` (of the form above) turned into constants of value
    // zero, what such a uniform holds while nothing sets it, so that the compiler can drop the terms
    // they switch off. Each stays on its line, so messages keep the file's line numbers.
    static std::string ZeroUniforms(std::string_view fileText, const std::set<std::string, std::less<>>& names);
};

}  // namespace Engine
