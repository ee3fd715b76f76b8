/*
 * Reads whole files under a size limit and shapes the text used in messages about them. Read
 * checks the path's type and size before opening, then measures the opened stream again; ReadText
 * builds on it. Failures come back as false plus a reason, not as exceptions from these checks.
 */
#include "engine/assets/ContentFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Engine {

namespace {

// The phrases carry their article because Read places them after "it is".
std::string KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory: return "a folder";
        case std::filesystem::file_type::fifo: return "a named pipe";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block: return "a device";
        case std::filesystem::file_type::socket: return "a socket";
        default: return "not a regular file";
    }
}

}  // namespace

bool ContentFiles::Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) {
        // A missing file can show up through its type with ec clear; ENOENT then supplies the
        // reason.
        error = "cannot open the file (" + (ec ? ec.message() : std::string(std::strerror(ENOENT))) + ")";
        return false;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        error = "cannot read the file: it is " + KindOf(status.type()) + ", not a regular file";
        return false;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    // A failed size query is not fatal here, since the stream's own size is checked below.
    if (!ec && bytes > kMaxFileBytes) {
        error = "cannot read the file: it holds " + std::to_string(bytes) + " bytes, more than the " +
                std::to_string(kMaxFileBytes) + " a file may have";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot open the file (") + std::strerror(errno) + ")";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, and the file may have grown since the first size check.
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxFileBytes) {
        error = "cannot read the file";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with an empty buffer.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool ContentFiles::ReadText(const std::filesystem::path& path, std::string& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    // On failure out keeps its old content.
    if (!Read(path, bytes, error)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string ContentFiles::Quote(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

std::string ContentFiles::ParseErrorText(const char* what) {
    std::string text = what ? what : "";
    if (!text.empty() && text.front() == '[') {
        // "[json.exception.parse_error.101] parse error" becomes "parse error"; the 2 skips the
        // bracket and the space. Text without that prefix is returned unchanged.
        if (auto end = text.find("] "); end != std::string::npos) return text.substr(end + 2);
    }
    return text;
}

}  // namespace Engine
