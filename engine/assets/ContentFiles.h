#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Small helpers shared by the readers of content files (the index, layers, the build list).
struct ContentFiles {
    // The whole file; false with `error` ("cannot open the file (No such file or directory)") otherwise.
    static bool Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error);
    static bool ReadText(const std::filesystem::path& path, std::string& out, std::string& error);

    // `text` as a JSON string literal, for messages that quote a value.
    static std::string Quote(std::string_view text);
    // A JSON parser's message without the library's "[json.exception.parse_error.101] " prefix.
    static std::string ParseErrorText(const char* what);
};

}  // namespace Engine
