#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Zarvo::Meta::Core {

// One value of a stored record being read. The readers throw SaveFormatError naming the value's JSON
// pointer when the text holds something of the wrong kind, so a damaged record fails its load with a
// message that says where.
//
// A handle points into a parsed document and lives no longer than it.
class SaveIn {
public:
    explicit SaveIn(const nlohmann::ordered_json& value, std::string path = {});

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;

    // Throw unless the value is an object / an array.
    void ExpectObject() const;
    void ExpectArray() const;

    // The member of this object, or nothing when it is absent (absent members keep their defaults).
    std::optional<SaveIn> Member(std::string_view key) const;
    // The "$type" tag of this object, when it carries one.
    std::optional<std::string> TypeTag() const;

    std::size_t Size() const;  // elements of an array
    SaveIn Element(std::size_t index) const;

    bool ReadBool() const;
    // Integers, or numbers with nothing after the point (5.0); out of range for the target is an error.
    std::int64_t ReadInt64() const;
    std::int32_t ReadInt32() const;
    // Any number, or one of the strings "NaN", "Infinity", "-Infinity" that the writer uses.
    double ReadDouble() const;
    float ReadFloat() const;
    std::string ReadString() const;

    [[noreturn]] void Fail(const std::string& message) const;

    const std::string& path() const { return m_path; }

private:
    const nlohmann::ordered_json* m_json;
    std::string m_path;
};

// "at /Items/0/$type", or "at the top of the record" for the record itself.
std::string DescribeSavePath(const std::string& path);

}  // namespace Zarvo::Meta::Core
