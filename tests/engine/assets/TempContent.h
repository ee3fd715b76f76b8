/*
 * Gives a test its own content folder on disk, plus helpers that build what goes into it: text or
 * binary files, PNG images and the JSON index of assets. The constructor makes the folder and the
 * destructor deletes it with everything inside, so an object must outlive any use of its paths.
 * AssetLine builds one index entry, Index joins such entries into a document, and the caller
 * writes the result with Write.
 */
#pragma once

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Tests {

// A content folder in the temp directory, written by the test and removed afterwards.
class TempContent {
public:
    TempContent() {
        // The counter keeps folders apart within one process, and the process id keeps test
        // processes running in parallel apart.
        static std::atomic<int> counter{0};
        m_root = std::filesystem::temp_directory_path() /
                 ("oddjobs-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by a run that ended abruptly may have the same
        // name; its old files must not leak into this test.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    ~TempContent() {
        // The error_code overload reports failure without throwing. An exception leaving a
        // destructor would end the test process.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    // A copy would share the folder, and whichever object died first would delete it under the
    // other.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    std::string root() const { return m_root.string(); }
    // Pass relative paths only: joining an absolute path would replace the root and lead outside
    // the folder.
    std::filesystem::path Path(const std::string& relative) const { return m_root / relative; }

    void Write(const std::string& relative, std::string_view text) const {
        const auto path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so it is closed at the end of this statement and the file can
        // be read right after the call. Binary mode keeps line endings as given, and an existing
        // file is overwritten.
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        const auto path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(Path(relative)); }

    // A PNG of the given RGBA pixels (row by row, top first).
    static std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
        std::vector<std::uint8_t> out;
        // stb takes a plain function pointer, so the lambda captures nothing and reaches the
        // output vector through the context argument. It appends, so it works for any number of
        // calls. The pixels must hold width * height * 4 bytes; a row of 2 pixels has a stride of
        // 8.
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
                bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
            },
            &out, width, height, 4, rgba.data(), width * 4);
        return out;
    }

private:
    std::filesystem::path m_root;
};

// One line of assets.json.
inline std::string AssetLine(std::string_view guid, std::string_view path, std::string_view type,
                             std::string_view address, std::string_view labels = "[]") {
    // Values are pasted in without JSON escaping, so they must not contain quotes or backslashes.
    // The labels argument is raw JSON and brings its own brackets.
    return "{\"guid\": \"" + std::string(guid) + "\", \"path\": \"" + std::string(path) + "\", \"type\": \"" +
           std::string(type) + "\", \"address\": \"" + std::string(address) + "\", \"labels\": " + std::string(labels) +
           "}";
}

inline std::string Index(const std::vector<std::string>& lines) {
    std::string out = "{\"assets\": [\n";
    // The last entry gets no comma, since JSON forbids a trailing one; an empty list gives an
    // empty array.
    for (std::size_t i = 0; i < lines.size(); ++i) out += "  " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
    return out + "]}\n";
}

}  // namespace Tests
