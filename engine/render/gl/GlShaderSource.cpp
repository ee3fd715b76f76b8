#include "engine/render/gl/GlShaderSource.h"

#include <stdexcept>

namespace Engine {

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
    std::string text = "#version 330 core\n";
    for (const std::string& keyword : keywords) text += "#define " + keyword + " 1\n";
    // Keeps compiler messages pointing at the file's own line numbers.
    text += "#line 1\n";
    text += fileText;
    return text;
}

}  // namespace Engine
