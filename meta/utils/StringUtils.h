#pragma once

#include <cstdint>
#include <string>

namespace Zarvo::Meta::Core {

class StringUtils {
public:
    StringUtils() = delete;

    static constexpr float C_THOUSAND = 1000.0f;
    static constexpr float C_MILLION = 1000000.0f;

    // Compact text of a count: "999", "1.50K", "1000.00K", "1.23M". The value is taken as a 32-bit
    // float for the K and M forms, which are rounded to two decimals, halves away from zero; values
    // below a thousand (negative ones included) are written in full.
    static std::string ToFormatedValue(std::int64_t value);
    static std::string ToFormatedValue(int value);
    // Truncated towards zero first (2.9 gives "2"); beyond the 64-bit range it saturates, and not a
    // number counts as 0.
    static std::string ToFormatedValue(double value);
};

}  // namespace Zarvo::Meta::Core
