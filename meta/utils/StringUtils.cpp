#include "meta/utils/StringUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace Zarvo::Meta::Core {

namespace {

// "{0:0.00}" of a positive float: the float's shortest decimal text (the digits that read back as the
// same float, which is what a person would call its value), rounded to two decimals with halves going
// away from zero. Rounding the binary value instead would turn 1.005 (stored as 1.00499999...) into
// "1.00".
std::string FormatTwoDecimals(float value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (error != std::errc()) return "0.00";
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t dot = text.find('.');
    std::string whole(text.substr(0, dot));
    std::string fraction = dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');

    std::string digits = whole + fraction;
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) digits.insert(digits.begin(), '1');
        }
    }
    return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

}  // namespace

std::string StringUtils::ToFormatedValue(std::int64_t value) {
    const float x = static_cast<float>(value);
    if (x / C_MILLION >= 1.0f) return FormatTwoDecimals(x / C_MILLION) + "M";
    if (x / C_THOUSAND >= 1.0f) return FormatTwoDecimals(x / C_THOUSAND) + "K";
    return std::to_string(value);
}

std::string StringUtils::ToFormatedValue(int value) { return ToFormatedValue(static_cast<std::int64_t>(value)); }

std::string StringUtils::ToFormatedValue(double value) {
    // A plain cast is undefined for these.
    if (std::isnan(value)) return ToFormatedValue(std::int64_t{0});
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= kLimit) return ToFormatedValue(std::numeric_limits<std::int64_t>::max());
    if (value < -kLimit) return ToFormatedValue(std::numeric_limits<std::int64_t>::min());
    return ToFormatedValue(static_cast<std::int64_t>(value));
}

}  // namespace Zarvo::Meta::Core
