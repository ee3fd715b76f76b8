/*
 * Text work done on a shader file before it reaches the GL compiler; no GL call is made here.
 * Compose puts the version line, the keyword defines and a #line directive in front of the file's
 * text. NumericUniforms and ZeroUniforms both walk the text with ForEachLine and judge a line with
 * ParseUniformLine, so a name the first one lists is a name the second one can turn into a
 * constant. No state is kept between calls.
 */
#include "engine/render/gl/GlShaderSource.h"

#include <array>
#include <cctype>
#include <stdexcept>

namespace Engine {

namespace {

// Compared as whole words, so mat2x3 or sampler2D fails to match and its line is left alone.
// ZeroUniforms writes `type(0)`, so an entry added here must be a type that GLSL can construct
// from a single 0.
constexpr std::array<std::string_view, 19> kNumericTypes{
    "float", "int",   "uint",  "bool",  "vec2",  "vec3",  "vec4", "ivec2", "ivec3", "ivec4",
    "uvec2", "uvec3", "uvec4", "bvec2", "bvec3", "bvec4", "mat2", "mat3",  "mat4"};

// This is what keeps arrays and lists out: the bracket in `_Lights[4]` and the comma in `a,b` both
// fail. Characters go through unsigned char because the cctype functions are undefined for
// negative values.
bool IsIdentifier(std::string_view word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
    for (const char c : word) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Both views point into the text that was parsed and are good for as long as that text lives.
struct UniformLine {
    std::string_view type;
    std::string_view name;
};

// Reads `uniform [precision] type name;` with nothing after it but a comment.
bool ParseUniformLine(std::string_view line, UniformLine& out) {
    if (const std::size_t comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    // The trim before this also takes a carriage return, so files with CRLF line ends parse the
    // same.
    if (line.empty() || line.back() != ';') return false;
    line.remove_suffix(1);
    // Four words is the longest form accepted, the one with a precision; a fifth word fails the
    // line.
    std::array<std::string_view, 4> words{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i == start) continue;
        if (count == words.size()) return false;
        words[count++] = line.substr(start, i - start);
    }
    std::size_t w = 0;
    if (count < 3 || words[w++] != "uniform") return false;
    if (words[w] == "lowp" || words[w] == "mediump" || words[w] == "highp") ++w;
    // Exactly a type and a name must remain. `uniform highp vec3 _Dir` has count 4 and w 2 and
    // passes; `uniform highp vec3` has count 3 and w 2 and fails.
    if (count != w + 2) return false;
    bool numeric = false;
    for (const std::string_view type : kNumericTypes) numeric = numeric || words[w] == type;
    if (!numeric || !IsIdentifier(words[w + 1])) return false;
    out = {words[w], words[w + 1]};
    return true;
}

// Hands over each line without its newline, and whether it is the last. "a\n" gives "a" and then
// an empty last line, so a caller that adds a newline after all but the last gets the same text
// back.
template <class Fn>
void ForEachLine(std::string_view text, Fn fn) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        fn(text.substr(start, end - start), last);
        if (last) break;
        start = end + 1;
    }
}

}  // namespace

std::string GlShaderSource::Compose(std::string_view fileText, const std::set<std::string, std::less<>>& keywords,
                                    std::string_view fileName) {
    std::size_t lineStart = 0;
    while (lineStart < fileText.size()) {
        std::size_t end = fileText.find('\n', lineStart);
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = fileText.substr(lineStart, end - lineStart);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line.substr(first).starts_with("#version")) {
            throw std::invalid_argument("shader '" + std::string(fileName) +
                                        "' has its own #version line; the loader adds it");
        }
        lineStart = end + 1;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2; the shaders keep to what GLSL ES 3.00 and 3.30 core share.
    std::string text = "#version 300 es\n";
#else
    std::string text = "#version 330 core\n";
#endif
    // The set iterates in sorted order, so equal keyword sets give identical text however they
    // were filled.
    for (const std::string& keyword : keywords) text += "#define " + keyword + " 1\n";
    // Keeps compiler messages pointing at the file's own line numbers.
    text += "#line 1\n";
    text += fileText;
    return text;
}

// Repeats are kept: a name declared in both branches of an #if is listed twice, as preprocessor
// lines are not evaluated.
std::vector<std::string> GlShaderSource::NumericUniforms(std::string_view fileText) {
    std::vector<std::string> names;
    ForEachLine(fileText, [&](std::string_view line, bool) {
        UniformLine uniform;
        if (ParseUniformLine(line, uniform)) names.emplace_back(uniform.name);
    });
    return names;
}

std::string GlShaderSource::ZeroUniforms(std::string_view fileText, const std::set<std::string, std::less<>>& names) {
    std::string text;
    text.reserve(fileText.size() + 64);
    ForEachLine(fileText, [&](std::string_view line, bool last) {
        UniformLine uniform;
        if (ParseUniformLine(line, uniform) && names.count(uniform.name)) {
            text += "const ";
            text += uniform.type;
            text += ' ';
            text += uniform.name;
            text += " = ";
            text += uniform.type;
            // The line is rewritten whole, so a precision word or trailing comment goes: `uniform
            // highp vec4 _Tint; // x` becomes `const vec4 _Tint = vec4(0);`.
            text += "(0);";
        } else {
            text += line;
        }
        if (!last) text += '\n';
    });
    return text;
}

}  // namespace Engine
