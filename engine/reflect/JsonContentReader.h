#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ContentError.h"

namespace Engine {

// Reads one JSON content file and collects every problem in it as a ContentError (file, JSON path, what
// was expected; "<file>: <json path>: <what was expected>" as text), so an author sees all of a file's
// mistakes in one go rather than one per run. Paths are JSON pointers ("/layers/0/states/2/name"); the
// document itself is the empty path, shown as "/".
//
// Readers keep going after an error: each typed read reports what it found and returns nothing, and
// the caller skips what depends on it. The text is parsed once, in the constructor; a file that is not
// JSON at all gives a single error and a missing root.
class JsonContentReader {
public:
    // A place in the document: a value, or a field that is not there (missing()).
    class Node {
    public:
        const std::string& path() const { return m_path; }
        bool missing() const { return m_value == nullptr; }

    private:
        friend class JsonContentReader;
        const void* m_value = nullptr;
        std::string m_path;
    };

    JsonContentReader(std::string_view text, std::string file, ContentErrors& errors);
    ~JsonContentReader();
    JsonContentReader(const JsonContentReader&) = delete;
    JsonContentReader& operator=(const JsonContentReader&) = delete;

    const std::string& file() const { return m_file; }
    const Node& root() const { return m_root; }
    // Errors this reader added (the list may hold earlier ones from other files).
    std::size_t errorCount() const { return m_errorCount; }

    void Error(const Node& at, std::string_view expected);
    // The value as compact JSON (shortened when long), or "nothing" for a missing field; for the
    // "got ..." half of a message.
    std::string Describe(const Node& node) const;

    // A field of an object (missing when the object lacks it or is not an object).
    Node Field(const Node& object, std::string_view key) const;
    // The elements of an array; none for anything else.
    std::vector<Node> Elements(const Node& array) const;
    // Reports each field of `object` whose name is not in `known`.
    void RejectUnknownFields(const Node& object, std::initializer_list<std::string_view> known);

    bool IsString(const Node& node) const;

    // Typed reads. Each reports "expected <kind>; got <value>" (or "; missing") and answers false or
    // nothing when the node is not of that kind.
    bool ExpectObject(const Node& node);
    bool ExpectArray(const Node& node);
    std::optional<std::string> String(const Node& node);
    // Any finite number.
    std::optional<double> Number(const Node& node);
    // A JSON integer (no fraction, no exponent) that fits an int.
    std::optional<int> Int(const Node& node);
    std::optional<bool> Bool(const Node& node);

private:
    void ReportKind(const Node& node, std::string_view kind);

    struct Document;
    std::unique_ptr<Document> m_document;
    std::string m_file;
    ContentErrors& m_errors;
    Node m_root;
    std::size_t m_errorCount = 0;
};

// "a, b, c", for "expected one of ..." messages.
std::string JoinNames(const std::vector<std::string>& names);
// An asset's default name: its file name up to the first dot ("content/anim/PanelIn.anim.json" -> "PanelIn").
std::string AssetNameFromFile(std::string_view file);

}  // namespace Engine
