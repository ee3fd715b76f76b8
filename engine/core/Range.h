#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

// A closed interval [min, max]. Nothing enforces min <= max: an inverted range is representable (designers
// type them into data files) but is not valid, contains no value and takes part in no containment test.
template <class T>
struct Range {
    T min{};
    T max{};

    T Min() const { return min; }
    T Max() const { return max; }

    bool IsValid() const { return min <= max; }
    // Both ends included.
    bool ContainsValue(T value) const { return min <= value && value <= max; }
    // This range lies within r (ends may coincide).
    bool IsInsideRange(const Range& r) const {
        return IsValid() && r.IsValid() && r.ContainsValue(min) && r.ContainsValue(max);
    }
    // r lies within this range (ends may coincide).
    bool ContainsRange(const Range& r) const {
        return IsValid() && r.IsValid() && ContainsValue(r.min) && ContainsValue(r.max);
    }

    // "[min; max]". Floating-point ends use the shortest text that reads back to the same value, so 2
    // prints as "2" and 0.1f as "0.1".
    std::string ToString() const
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    {
        return "[" + FormatEnd(min) + "; " + FormatEnd(max) + "]";
    }

    bool operator==(const Range&) const = default;

private:
    static std::string FormatEnd(T value)
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    {
        // Enough for the longest shortest-form float or double ("-2.2250738585072014e-308") and any integer.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return std::string(buffer, result.ptr);
    }
};

using FloatRange = Range<float>;
using IntRange = Range<std::int32_t>;

}  // namespace Engine
