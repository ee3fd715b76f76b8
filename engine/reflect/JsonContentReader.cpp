/*
 * Parses one JSON file and hands it out as nodes, each pairing a pointer into the parsed document
 * with its JSON path. Callers start at the root, step down with Field and Elements, and finish
 * with a typed read that returns a value or adds an error at the node's path. The nodes point into
 * the document this reader owns, so they must not be read through once it is gone.
 */
#include "engine/reflect/JsonContentReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/reflect/JsonFieldReader.h"

namespace Engine {

namespace {

// Ordered, so errors come out in the order the author wrote the fields.
using Json = nlohmann::ordered_json;

// Nodes hold const void* so that the header needs no JSON type. Each pointer stored in a node
// comes from a Json, which makes the cast back valid; callers rule out null before dereferencing.
const Json* Value(const void* value) { return static_cast<const Json*>(value); }

// The root is "/" in messages; below it the usual JSON-pointer escaping applies.
std::string ChildPath(const std::string& parent, std::string_view key) {
    // Without turning the root's "/" into an empty base, its child "layers" would get the path
    // "//layers" instead of "/layers".
    return JsonPointer(parent == "/" ? std::string() : parent, key);
}

// The parser's message without its "[json.exception.parse_error.101] " prefix.
std::string ParseMessage(const std::exception& e) {
    std::string what = e.what();
    const auto close = what.find("] ");
    if (what.starts_with("[json.exception.") && close != std::string::npos) what.erase(0, close + 2);
    return what;
}

}  // namespace

// The header only declares this type, which keeps the JSON library out of it.
struct JsonContentReader::Document {
    Json json;
};

JsonContentReader::JsonContentReader(std::string_view text, std::string file, ContentErrors& errors)
    : m_document(std::make_unique<Document>()), m_file(std::move(file)), m_errors(errors) {
    // Set before parsing, so the parse error below has a place to refer to. The value pointer
    // follows only after a successful parse; on failure the root stays missing.
    m_root.m_path = "/";
    try {
        m_document->json = JsonText::ParseOrdered(text);
        m_root.m_value = &m_document->json;
    } catch (const Json::parse_error& e) {
        Error(m_root, "expected a JSON document; " + ParseMessage(e));
    }
}

// Defined here because deleting the unique_ptr's Document needs the complete type.
JsonContentReader::~JsonContentReader() = default;

void JsonContentReader::Error(const Node& at, std::string_view expected) {
    // The document itself is "/" in a node's path and the empty pointer in a ContentError.
    m_errors.Add(m_file, at.m_path == "/" ? std::string() : at.m_path, std::string(expected));
    ++m_errorCount;
}

std::string JsonContentReader::Describe(const Node& node) const {
    if (node.missing()) return "nothing";
    return DescribeJson(*Value(node.m_value));
}

// The path is filled in before any check, so a missing field still knows where it belongs and
// lookups can be chained. On the document {}, Field(Field(root, "a"), "b") is a missing node at
// "/a/b".
JsonContentReader::Node JsonContentReader::Field(const Node& object, std::string_view key) const {
    Node field;
    field.m_path = ChildPath(object.m_path, key);
    if (object.missing() || !Value(object.m_value)->is_object()) return field;
    const Json& json = *Value(object.m_value);
    const auto it = json.find(std::string(key));
    if (it != json.end()) field.m_value = &*it;
    return field;
}

// Adds no error for a value that is not an array; ExpectArray is the call that reports it.
std::vector<JsonContentReader::Node> JsonContentReader::Elements(const Node& array) const {
    std::vector<Node> out;
    if (array.missing() || !Value(array.m_value)->is_array()) return out;
    const Json& json = *Value(array.m_value);
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        Node element;
        element.m_value = &json[i];
        element.m_path = ChildPath(array.m_path, std::to_string(i));
        out.push_back(std::move(element));
    }
    return out;
}

void JsonContentReader::RejectUnknownFields(const Node& object, std::initializer_list<std::string_view> known) {
    if (object.missing() || !Value(object.m_value)->is_object()) return;
    for (const auto& [key, value] : Value(object.m_value)->items()) {
        bool found = false;
        for (std::string_view name : known) found = found || name == key;
        if (found) continue;
        std::vector<std::string> names(known.begin(), known.end());
        Node field;
        field.m_value = &value;
        field.m_path = ChildPath(object.m_path, key);
        Error(field, "expected one of the fields " + JoinNames(names) + "; got \"" + key + "\"");
    }
}

bool JsonContentReader::IsString(const Node& node) const {
    return !node.missing() && Value(node.m_value)->is_string();
}

void JsonContentReader::ReportKind(const Node& node, std::string_view kind) {
    if (node.missing()) {
        Error(node, "expected " + std::string(kind) + "; missing");
    } else {
        Error(node, "expected " + std::string(kind) + "; got " + Describe(node));
    }
}

bool JsonContentReader::ExpectObject(const Node& node) {
    if (!node.missing() && Value(node.m_value)->is_object()) return true;
    ReportKind(node, "an object");
    return false;
}

bool JsonContentReader::ExpectArray(const Node& node) {
    if (!node.missing() && Value(node.m_value)->is_array()) return true;
    ReportKind(node, "an array");
    return false;
}

std::optional<std::string> JsonContentReader::String(const Node& node) {
    if (IsString(node)) return Value(node.m_value)->get<std::string>();
    ReportKind(node, "a string");
    return std::nullopt;
}

// JSON integers count too, so 3 reads as 3.0.
std::optional<double> JsonContentReader::Number(const Node& node) {
    if (!node.missing() && Value(node.m_value)->is_number()) {
        const double value = Value(node.m_value)->get<double>();
        if (std::isfinite(value)) return value;
    }
    ReportKind(node, "a number");
    return std::nullopt;
}

// The library stores non-negative integers as unsigned, so these are compared as uint64:
// 3000000000 is above 2147483647 and gets reported. A literal 3.0 is a float to the library and is
// refused here, although JsonFieldReader takes it for an integer field.
std::optional<int> JsonContentReader::Int(const Node& node) {
    if (!node.missing() && Value(node.m_value)->is_number_integer()) {
        const Json& json = *Value(node.m_value);
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(value);
        } else {
            const auto value = json.get<std::int64_t>();
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                return static_cast<int>(value);
            }
        }
    }
    ReportKind(node, "an integer");
    return std::nullopt;
}

std::optional<bool> JsonContentReader::Bool(const Node& node) {
    if (!node.missing() && Value(node.m_value)->is_boolean()) return Value(node.m_value)->get<bool>();
    ReportKind(node, "true or false");
    return std::nullopt;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// Directories are cut off first, so a dot in a folder name cannot shorten the result:
// "a.b/Panel.anim.json" becomes "Panel.anim.json", then "Panel". A name without a dot is kept
// whole.
std::string AssetNameFromFile(std::string_view file) {
    const auto slash = file.find_last_of("/\\");
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    return std::string(file.substr(0, file.find('.')));
}

}  // namespace Engine
