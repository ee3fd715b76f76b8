/*
 * Reads typed values out of a parsed JSON tree. Each SaveIn pairs a pointer to one node with that
 * node's path; Member and Element step down to children and extend the path, while the Read
 * functions check the node's kind before converting it. Mismatches go through Fail, which throws
 * with the path, so an error tells where in the record it arose.
 */
#include "meta/model/SaveIn.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/reflect/JsonFieldReader.h"
#include "meta/model/SaveFormatError.h"

namespace Zarvo::Meta::Core {

using Json = nlohmann::ordered_json;

namespace {

// Null, objects and arrays are named by kind only, which keeps whole subtrees out of error
// messages.
std::string Found(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        default:
            return Engine::DescribeJson(value);
    }
}

}  // namespace

std::string DescribeSavePath(const std::string& path) {
    return path.empty() ? std::string("at the top of the record") : "at " + path;
}

// Keeps the address of the node, not a copy, so the JSON tree must outlive this reader and the
// children made from it.
SaveIn::SaveIn(const Json& value, std::string path) : m_json(&value), m_path(std::move(path)) {}

bool SaveIn::IsNull() const { return m_json->is_null(); }
bool SaveIn::IsObject() const { return m_json->is_object(); }
bool SaveIn::IsArray() const { return m_json->is_array(); }

// Never returns; readers such as ReadInt64 rely on this and end in Fail without a return value.
void SaveIn::Fail(const std::string& message) const { throw SaveFormatError(message, DescribeSavePath(m_path)); }

void SaveIn::ExpectObject() const {
    if (!m_json->is_object()) Fail("expected an object, found " + Found(*m_json));
}

void SaveIn::ExpectArray() const {
    if (!m_json->is_array()) Fail("expected an array, found " + Found(*m_json));
}

std::optional<SaveIn> SaveIn::Member(std::string_view key) const {
    ExpectObject();
    const auto it = m_json->find(key);
    // Only a missing key gives nullopt. A member stored as null comes back as a reader whose
    // IsNull is true.
    if (it == m_json->end()) return std::nullopt;
    return SaveIn(*it, Engine::JsonPointer(m_path, key));
}

std::optional<std::string> SaveIn::TypeTag() const {
    const std::optional<SaveIn> tag = Member("$type");
    if (!tag) return std::nullopt;
    if (!tag->m_json->is_string()) tag->Fail("expected a type name, found " + Found(*tag->m_json));
    return tag->m_json->get<std::string>();
}

std::size_t SaveIn::Size() const {
    ExpectArray();
    return m_json->size();
}

SaveIn SaveIn::Element(std::size_t index) const {
    ExpectArray();
    // The const operator[] below does no bounds check of its own, so the index has to be tested
    // first.
    if (index >= m_json->size()) {
        Fail("no element " + std::to_string(index) + " in an array of " + std::to_string(m_json->size()));
    }
    return SaveIn((*m_json)[index], Engine::JsonPointer(m_path, index));
}

bool SaveIn::ReadBool() const {
    if (!m_json->is_boolean()) Fail("expected true or false, found " + Found(*m_json));
    return m_json->get<bool>();
}

std::int64_t SaveIn::ReadInt64() const {
    // The parser stores non-negative integers as unsigned, so -5 returns here while 5 goes through
    // the next branch.
    if (m_json->is_number_integer() && !m_json->is_number_unsigned()) return m_json->get<std::int64_t>();
    if (m_json->is_number_unsigned()) {
        const auto value = m_json->get<std::uint64_t>();
        // 9223372036854775807 still fits; one more falls through to the 64-bit error at the end.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(value);
        }
    } else if (m_json->is_number_float()) {
        const double value = m_json->get<double>();
        // 2^63 itself is out of range; every double below it converts exactly.
        if (std::trunc(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
            // Whole-valued floats count as integers: 3.0 gives 3, while 3.5 falls through to the
            // error. The range test comes first because casting an out-of-range double is
            // undefined.
            return static_cast<std::int64_t>(value);
        }
    } else {
        Fail("expected an integer, found " + Found(*m_json));
    }
    Fail("expected a 64-bit integer, found " + Found(*m_json));
}

std::int32_t SaveIn::ReadInt32() const {
    const std::int64_t value = ReadInt64();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        Fail("expected a 32-bit integer, found " + Found(*m_json));
    }
    return static_cast<std::int32_t>(value);
}

double SaveIn::ReadDouble() const {
    if (m_json->is_number()) return m_json->get<double>();
    if (m_json->is_string()) {
        const auto& text = m_json->get_ref<const std::string&>();
        // JSON numbers cannot express these three values, so they are accepted as exact,
        // case-sensitive strings; other text is an error.
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    Fail("expected a number, found " + Found(*m_json));
}

float SaveIn::ReadFloat() const {
    const double value = ReadDouble();
    // Infinities and NaN pass through to the cast, but a finite value too large for a float, such
    // as 1e39, is refused. Extra precision is simply rounded away.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail("expected a single-precision number, found " + Found(*m_json));
    }
    return static_cast<float>(value);
}

std::string SaveIn::ReadString() const {
    // A text member that held no text reads as empty: the string types here cannot be null.
    if (m_json->is_null()) return {};
    if (!m_json->is_string()) Fail("expected a string, found " + Found(*m_json));
    return m_json->get<std::string>();
}

}  // namespace Zarvo::Meta::Core
