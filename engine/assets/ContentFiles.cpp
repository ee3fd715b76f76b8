/*
 * Reads whole files and shapes text for error messages, with ReadText copying the bytes from Read
 * unchanged, so neither line endings nor encoding are converted.
 */
#include "engine/assets/ContentFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine {

bool ContentFiles::Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot open the file (") + std::strerror(errno) + ")";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed tellg gives -1, which must be caught before the cast below turns it into a huge
    // size.
    if (size < 0) {
        error = "cannot read the file";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with `out` empty.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool ContentFiles::ReadText(const std::filesystem::path& path, std::string& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!Read(path, bytes, error)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string ContentFiles::Quote(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

std::string ContentFiles::ParseErrorText(const char* what) {
    std::string text = what ? what : "";
    if (!text.empty() && text.front() == '[') {
        if (auto end = text.find("] "); end != std::string::npos) return text.substr(end + 2);
    }
    return text;
}

}  // namespace Engine
