#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Zarvo::Meta::ResultScreen {

// Texts for amounts of money.
class GameStrings {
public:
    GameStrings() = delete;

    // Names of the powers of 1000, from 1000^1 ("k") to 1000^101 ("centillion").
    static const std::array<std::string_view, 101> NUMBERS_NAMES;

    // The amount in short form: under 1000 (or negative) with `defaultFormat` ("0": the plain integer),
    // else three significant digits and the power's name cut to 3 letters: 1500 -> "1.50 k",
    // 25300 -> "25.3 k", 123456 -> "123 k", 1500000000 -> "1.50 bil".
    static std::string GetMoneyShortVariant(int d, std::string_view defaultFormat);
};

}  // namespace Zarvo::Meta::ResultScreen
