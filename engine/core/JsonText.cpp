#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

struct Position {
    std::size_t byte = 0;
    std::size_t line = 1;
    std::size_t column = 0;  // characters read on the line, as the parser counts them
};

// The first bracket that opens deeper than `maxDepth`, if any.
std::optional<Position> FindTooDeep(std::string_view text, std::size_t maxDepth) {
    Position at;
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        ++at.column;
        if (c == '\n') {
            ++at.line;
            at.column = 0;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxDepth) {
                    at.byte = i + 1;
                    return at;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return std::nullopt;
}

std::string DepthMessage(std::size_t maxDepth) {
    return "arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
}

template <class Json>
Json ParseLimited(std::string_view text) {
    if (const std::optional<Position> at = FindTooDeep(text, JsonText::kMaxDepth)) {
        nlohmann::detail::position_t position;
        position.chars_read_total = at->byte;
        position.chars_read_current_line = at->column;
        position.lines_read = at->line - 1;
        // 101 is the parser's own id for text it cannot take at a position.
        throw Json::parse_error::create(101, position, DepthMessage(JsonText::kMaxDepth), nullptr);
    }
    try {
        return Json::parse(text);
    } catch (const typename Json::out_of_range& error) {
        // A number too large for a double ("1e999") is reported as out of range while parsing; to
        // callers it is one more thing that makes the text unreadable.
        std::string what = error.what();
        if (const auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        throw Json::parse_error::create(101, 0, what, nullptr);
    }
}

}  // namespace

nlohmann::json JsonText::Parse(std::string_view text) { return ParseLimited<nlohmann::json>(text); }

nlohmann::ordered_json JsonText::ParseOrdered(std::string_view text) { return ParseLimited<nlohmann::ordered_json>(text); }

std::optional<std::string> JsonText::DepthError(std::string_view text, std::size_t maxDepth) {
    const std::optional<Position> at = FindTooDeep(text, maxDepth);
    if (!at) return std::nullopt;
    return DepthMessage(maxDepth) + " at line " + std::to_string(at->line) + ", column " + std::to_string(at->column);
}

}  // namespace Engine
