/*
 * Holds the non-template half of the JSON conversions: the RemoteJsonCodec specializations in the
 * header call these readers and writers for single values. Each reader tests the JSON kind,
 * converts the kinds it accepts, and otherwise throws RemoteJsonError with the path and a short
 * description of what it found. Paths grow by one "/" step per member or element, starting from
 * empty text at the top.
 */
#include "services/remote_config/RemoteJson.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

#include "services/remote_config/RemoteTextParse.h"

namespace Game::RemoteJson {

std::string Describe(const nlohmann::json& json) {
    std::string text = json.dump();
    constexpr std::size_t kShown = 60;
    // Keeps error messages short: a 70-byte dump becomes its first 60 bytes plus "...".
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return std::string(json.type_name()) + " " + text;
}

std::string MemberPath(const std::string& path, std::string_view member) {
    return path + "/" + std::string(member);
}

std::string ElementPath(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

void ExpectObject(const nlohmann::json& json, const std::string& path) {
    if (!json.is_object()) throw RemoteJsonError(path, "expected an object, found " + Describe(json));
}

// Text is trimmed and compared without case, so " TRUE " reads as true. Numbers are refused,
// including 0 and 1.
bool ReadBool(const nlohmann::json& json, const std::string& path) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_string()) {
        const std::string_view text = RemoteText::Trim(json.get_ref<const std::string&>());
        if (RemoteText::EqualsIgnoringCase(text, "true")) return true;
        if (RemoteText::EqualsIgnoringCase(text, "false")) return false;
    }
    throw RemoteJsonError(path, "expected true or false, found " + Describe(json));
}

std::int64_t ReadInteger(const nlohmann::json& json, std::int64_t min, std::int64_t max, const std::string& path) {
    std::int64_t value = 0;
    bool read = false;
    // Tested before is_number_integer, which is also true for unsigned values. Taking
    // 9223372036854775808 as int64_t directly would turn it negative, so it is left unread and
    // ends in the error below.
    if (json.is_number_unsigned()) {
        const auto unsignedValue = json.get<std::uint64_t>();
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            value = static_cast<std::int64_t>(unsignedValue);
            read = true;
        }
    } else if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
        read = true;
    } else if (json.is_number_float()) {
        const double number = json.get<double>();
        // A whole number such as 3.0 is accepted and 3.5 is not. The upper bound is exclusive
        // because 2^63 is exact as a double but does not fit int64_t, and casting it would be
        // undefined. NaN fails the first comparison.
        if (std::trunc(number) == number && number >= -9223372036854775808.0 && number < 9223372036854775808.0) {
            value = static_cast<std::int64_t>(number);
            read = true;
        }
    } else if (json.is_string()) {
        std::string_view text = RemoteText::Trim(json.get_ref<const std::string&>());
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it can't use, so the end check is what refuses
        // "12a".
        read = !text.empty() && error == std::errc() && end == text.data() + text.size();
    }
    // The caller's range applies to every source kind, which lets the integer codec narrow the
    // result without losing anything: 300 for an 8-bit unsigned target throws here.
    if (!read || value < min || value > max) {
        throw RemoteJsonError(path, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                                        ", found " + Describe(json));
    }
    return value;
}

double ReadNumber(const nlohmann::json& json, const std::string& path) {
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) {
        std::string_view text = RemoteText::Trim(json.get_ref<const std::string&>());
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Text too large for a double, such as "1e999", sets the error code and falls through to
        // the throw.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return value;
    }
    throw RemoteJsonError(path, "expected a number, found " + Describe(json));
}

std::string ReadString(const nlohmann::json& json, const std::string& path) {
    if (json.is_string()) return json.get<std::string>();
    // A text field has no null of its own: it stays empty.
    if (json.is_null()) return {};
    if (json.is_boolean()) return json.get<bool>() ? "true" : "false";
    // Numbers become their JSON text, so 1.5 gives "1.5"; lists and objects are refused.
    if (json.is_number()) return json.dump();
    throw RemoteJsonError(path, "expected text, found " + Describe(json));
}

nlohmann::json WriteFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars gives the shortest text that reads back as the same float but adds no terminator,
    // hence the string copy. Going through text makes 0.1f the double nearest 0.1 instead of the
    // widened float.
    return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

}  // namespace Game::RemoteJson
