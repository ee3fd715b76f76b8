#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Zarvo::Meta::Core {

// Where one value of a record is written while the record is saved. The codecs (SaveCodec) describe a
// value through these calls; the JSON itself stays behind this class so record headers need no JSON header.
//
// A handle points into the document being built: use a member's or an element's handle before adding the
// next one to the same parent (adding may move the earlier ones).
class SaveOut {
public:
    explicit SaveOut(nlohmann::ordered_json& target, std::string path = {});

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    // Floats are written in their shortest exact decimal form (0.3, not 0.30000001192092896); non-finite
    // numbers as the strings "NaN", "Infinity" and "-Infinity", which the reader takes back.
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    // Makes this value an empty object; members follow in the order they are added.
    void BeginObject();
    SaveOut Member(std::string_view key);
    // Leaves out a member that was written as null: saved records carry no null members.
    void DropIfNull(std::string_view key);

    // Makes this value an empty array.
    void BeginArray();
    SaveOut Append();

    // The JSON pointer of this value in the document, for error messages ("" is the record itself).
    const std::string& path() const { return m_path; }

private:
    nlohmann::ordered_json* m_json;
    std::string m_path;
};

}  // namespace Zarvo::Meta::Core
