/*
 * Builds a JSON document in place through handles, each a pointer to one node plus that node's
 * path. Scalar writes replace whatever the node held, while Member and Append create the child
 * node first and return a handle to it. Callers descend from the root this way, and the writes
 * land directly in the caller's document.
 */
#include "meta/model/SaveOut.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/reflect/JsonFieldReader.h"

namespace Zarvo::Meta::Core {

using Json = nlohmann::ordered_json;

namespace {

Json NonFinite(double value) {
    // Tested first because NaN > 0 is false, so NaN would otherwise come out as "-Infinity".
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

SaveOut::SaveOut(Json& target, std::string path) : m_json(&target), m_path(std::move(path)) {}

void SaveOut::Null() { *m_json = nullptr; }
void SaveOut::Bool(bool value) { *m_json = value; }
void SaveOut::Int(std::int64_t value) { *m_json = value; }

void SaveOut::Float(float value) {
    if (!std::isfinite(value)) {
        *m_json = NonFinite(value);
        return;
    }
    // Widened as it is, 0.3f would print as 0.30000001192092896; its shortest decimal form reads back to
    // the same float and is what a person would expect to find in the file.
    char buffer[32];
    // One byte is held back for the terminator, which to_chars does not write and strtod needs.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
    *result.ptr = '\0';
    *m_json = std::strtod(buffer, nullptr);
}

void SaveOut::Double(double value) { *m_json = std::isfinite(value) ? Json(value) : NonFinite(value); }
void SaveOut::String(std::string_view value) { *m_json = std::string(value); }

void SaveOut::BeginObject() { *m_json = Json::object(); }

SaveOut SaveOut::Member(std::string_view key) {
    if (!m_json->is_object()) *m_json = Json::object();
    // A new key starts as null; an existing one is reused, so writing a key twice replaces its
    // value and keeps its place.
    Json& member = (*m_json)[std::string(key)];
    return SaveOut(member, Engine::JsonPointer(m_path, key));
}

void SaveOut::DropIfNull(std::string_view key) {
    if (!m_json->is_object()) return;
    // Erasing shifts the members after this one, so handles to them must not be used afterwards.
    const auto it = m_json->find(key);
    if (it != m_json->end() && it->is_null()) m_json->erase(it);
}

void SaveOut::BeginArray() { *m_json = Json::array(); }

SaveOut SaveOut::Append() {
    if (!m_json->is_array()) *m_json = Json::array();
    m_json->push_back(nullptr);
    return SaveOut(m_json->back(), Engine::JsonPointer(m_path, m_json->size() - 1));
}

}  // namespace Zarvo::Meta::Core
