#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The one way JSON text from outside the program (content files, saved records, remote values) is
// parsed. nlohmann's parser itself copes with any depth, but everything that walks a document
// afterwards (field readers, copies, dump, the destructor of a deep array) recurses once per level, so
// a document nested a few thousand levels deep overflows the stack. Such text is refused here, before
// any of that runs, with a parse error like the parser's own.
struct JsonText {
    // Deepest nesting of arrays and objects accepted. Authored content nests about 15 levels (a
    // scene's object tree), saved records and remote values fewer; a phone's 1 MB main stack survives
    // far more than this, whatever walks the document.
    static constexpr std::size_t kMaxDepth = 128;

    // Throws nlohmann::json::parse_error for text that is not JSON, holds a number out of a double's
    // range or nests deeper than kMaxDepth, so callers catch what they already catch for malformed text.
    static nlohmann::json Parse(std::string_view text);
    static nlohmann::ordered_json ParseOrdered(std::string_view text);

    // Nothing when no array or object of `text` lies deeper than `maxDepth`; otherwise where the first
    // one opens: "arrays and objects nest deeper than 128 levels at line 1, column 129". Strings are
    // skipped, so brackets inside them do not count. Linear in the text, no allocation.
    static std::optional<std::string> DepthError(std::string_view text, std::size_t maxDepth = kMaxDepth);
};

}  // namespace Engine
