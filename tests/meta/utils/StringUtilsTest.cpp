#include "meta/utils/StringUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

using Zarvo::Meta::Core::StringUtils;

struct FormatCase {
    std::int64_t value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " -> " << c.text; }

class CompactNumberCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompactNumberCases, FormatsTheValue) {
    EXPECT_EQ(StringUtils::ToFormatedValue(GetParam().value), GetParam().text) << GetParam().value;
}

// The unit is chosen before rounding, so 999999 stays in thousands: 999.999 rounds to "1000.00K".
// M is the largest unit here.
INSTANTIATE_TEST_SUITE_P(
    Utils, CompactNumberCases,
    ::testing::Values(FormatCase{0, "0"}, FormatCase{999, "999"}, FormatCase{1000, "1.00K"},
                      FormatCase{1500, "1.50K"}, FormatCase{999999, "1000.00K"}, FormatCase{1000000, "1.00M"},
                      FormatCase{1234567, "1.23M"}, FormatCase{-5000, "-5000"}, FormatCase{-1000000, "-1000000"},
                      // Halves round away from zero on the decimal value, not on the float's binary digits.
                      FormatCase{1005, "1.01K"}, FormatCase{1004, "1.00K"}, FormatCase{2675000, "2.68M"},
                      FormatCase{999995, "1000.00K"}, FormatCase{1000000000000, "1000000.00M"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        const std::int64_t value = info.param.value;
        // Test names cannot hold a minus sign, so -5000 is named Minus5000 and 1500 is named
        // Of1500.
        return (value < 0 ? "Minus" : "Of") + std::to_string(value < 0 ? -value : value);
    });

TEST(StringUtilsTest, TheIntAndDoubleFormsGoThroughTheSameText) {
    EXPECT_EQ(StringUtils::ToFormatedValue(1500), "1.50K");
    // The fraction is cut off toward zero first. 1999.99 becomes 1999, and 1.999 then rounds to
    // "2.00K".
    EXPECT_EQ(StringUtils::ToFormatedValue(2.9), "2");
    EXPECT_EQ(StringUtils::ToFormatedValue(-2.9), "-2");
    EXPECT_EQ(StringUtils::ToFormatedValue(1999.99), "2.00K");
}

TEST(StringUtilsTest, DoublesOutsideTheIntegerRangeSaturateInsteadOfBreaking) {
    // In C++, converting NaN or a double beyond the integer range to an integer is undefined, so
    // these values must be handled before the conversion.
    EXPECT_EQ(StringUtils::ToFormatedValue(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(StringUtils::ToFormatedValue(1e300), StringUtils::ToFormatedValue(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(StringUtils::ToFormatedValue(-std::numeric_limits<double>::infinity()), "-9223372036854775808");
}

}  // namespace
