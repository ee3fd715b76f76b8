#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Small helpers shared by the readers of content files (the index, layers, the build list).
struct ContentFiles {
    // Largest file read whole. Shipped content stays far below it (its biggest file is under 100 KB); the
    // limit keeps a mistaken or hostile path (a disk image, /dev/zero) from exhausting memory.
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    // The whole file; false with `error` ("cannot open the file (No such file or directory)") otherwise.
    // Only regular files are read (symbolic links to them included): a FIFO would block the reader until
    // someone writes into it and a device may never end, so both are refused before opening, as is a
    // file larger than kMaxFileBytes.
    static bool Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error);
    static bool ReadText(const std::filesystem::path& path, std::string& out, std::string& error);

    // `text` as a JSON string literal, for messages that quote a value.
    static std::string Quote(std::string_view text);
    // A JSON parser's message without the library's "[json.exception.parse_error.101] " prefix.
    static std::string ParseErrorText(const char* what);
    // How files are named in messages: "content/<path>", whatever folder the content was opened from,
    // so messages read the same on every machine.
    static std::string DisplayPath(std::string_view relativePath) { return "content/" + std::string(relativePath); }
};

}  // namespace Engine
