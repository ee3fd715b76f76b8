/*
 * Turns an amount of money into a short text by scaling it down by powers of 1000, cutting the
 * number to a few characters and adding a name from a table. FormatNumber does the printing for
 * both paths: the caller's format for amounts under 1000, a fixed two decimals for the scaled
 * ones. Nothing is kept between calls.
 */
#include "result_screen/GameStrings.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Zarvo::Meta::ResultScreen {

// Ordered by power: the name of 1000^n sits at index n - 1, so an entry added or removed in the
// middle would shift the names of all larger powers.
const std::array<std::string_view, 101> GameStrings::NUMBERS_NAMES = {
    "k", "m", "billion", "trillion", "quadrillion", "quintillion", "sextillion", "septillion", "octillion",
    "nonillion", "decillion", "undecillion", "duodecillion", "tredecillion", "quattuordecillion",
    "quindecillion", "sexdecillion", "septendecillion", "octodecillion", "novemdecillion", "vigintillion",
    "unvigintillion", "duovigintillion", "trevigintillion", "quattuorvigintillion", "quinvigintillion",
    "sexvigintillion", "septenvigintillion", "octovigintillion", "novemvigintillion", "trigintillion",
    "untrigintillion", "duotrigintillion", "tretrigintillion", "quattuortrigintillion", "quintrigintillion",
    "sextrigintillion", "septentrigintillion", "octotrigintillion", "novemtrigintillion", "quadragintillion",
    "unquadragintillion", "duoquadragintillion", "trequadragintillion", "quattuorquadragintillion",
    "quinquadragintillion", "sexquadragintillion", "septenquadragintillion", "octoquadragintillion",
    "novemquadragintillion", "quinquagintillion", "unquinquagintillion", "duoquinquagintillion",
    "trequinquagintillion", "quattuorquinquagintillion", "quinquinquagintillion", "sexquinquagintillion",
    "septenquinquagintillion", "octoquinquagintillion", "novemquinquagintillion", "sexagintillion",
    "unsexagintillion", "duosexagintillion", "tresexagintillion", "quattuorsexagintillion",
    "quinsexagintillion", "sexsexagintillion", "septensexagintillion", "octosexagintillion",
    "novemsexagintillion", "septuagintillion", "unseptuagintillion", "duoseptuagintillion",
    "treseptuagintillion", "quattuorseptuagintillion", "quinseptuagintillion", "sexseptuagintillion",
    "septenseptuagintillion", "octoseptuagintillion", "novemseptuagintillion", "octogintillion",
    "unoctogintillion", "duooctogintillion", "treoctogintillion", "quattuoroctogintillion",
    "quinoctogintillion", "sexoctogintillion", "septenoctogintillion", "octooctogintillion",
    "novemoctogintillion", "nonagintillion", "unnonagintillion", "duononagintillion", "trenonagintillion",
    "quattuornonagintillion", "quinnonagintillion", "sexnonagintillion", "septennonagintillion",
    "octononagintillion", "novemnonagintillion", "centillion"};

namespace {

// The numeric formats the game uses for amounts: "0" (whole number) and "0.00" style (fixed decimals).
std::string FormatNumber(double value, std::string_view format) {
    // The decimals are the characters after the point: "0.00" has size 4 and its point at 1,
    // giving 4 - 1 - 1 = 2. Without a point only "0" is accepted; other formats throw.
    int decimals = 0;
    if (const std::size_t dot = format.find('.'); dot != std::string_view::npos) {
        decimals = static_cast<int>(format.size() - dot - 1);
    } else if (format != "0") {
        throw std::invalid_argument("GameStrings: unsupported number format \"" + std::string(format) +
                                    "\" (use \"0\" or \"0.00\")");
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string GameStrings::GetMoneyShortVariant(int d, std::string_view defaultFormat) {
    // Negative amounts have no short form: they are written in full.
    if (d < 1000) return FormatNumber(d, defaultFormat);
    const double amount = d;
    // The power by integer division, so 1000000 is exactly "1.00 m" whatever log rounding does.
    int n = 0;
    // Counts how often the amount can be divided by 1000: 25300 goes to 25.3, so n is 1;
    // 1500000000 takes three steps, so n is 3. Since d is at least 1000 here, n is at least 1.
    for (double rest = amount; rest >= 1000.0; rest /= 1000.0) ++n;
    const double value = amount / std::pow(1000.0, n);
    std::string text = FormatNumber(value, "0.00");
    const bool hasSeparator = text.find_first_of(".,") != std::string::npos;
    // Four characters hold three digits and the separator: "1.50" stays, "25.30" becomes "25.3",
    // and "123.46" becomes "123.", whose trailing point the trimming below removes. Digits are cut
    // here, not rounded again. A comma is looked for too, as snprintf takes its decimal separator
    // from the C locale.
    text = text.substr(0, hasSeparator ? 4 : 3);
    const std::size_t first = text.find_first_not_of(".,");
    const std::size_t last = text.find_last_not_of(".,");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // n is at least 1, so the index cannot wrap below zero, and a 32-bit amount reaches n = 3 at
    // most, which is "billion". Names of one letter stay whole; the longer ones are cut.
    std::string_view suffix = NUMBERS_NAMES[static_cast<std::size_t>(n - 1)];
    if (suffix.size() >= 4) suffix = suffix.substr(0, 3);
    return text + " " + std::string(suffix);
}

}  // namespace Zarvo::Meta::ResultScreen
