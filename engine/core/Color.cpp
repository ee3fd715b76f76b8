/*
 * Converts colours between float channels, bytes and HTML hex text, and implements blending and
 * arithmetic on them. Parsing collects hex digits into a Color32 and widens that to float;
 * formatting narrows through ToByte first, so text carries 8 bits per channel in both directions.
 * Blending and arithmetic stay in float, with the binary operators built on the compound ones.
 */
#include "engine/core/Color.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

namespace {

std::uint8_t ToByte(float channel) {
    // NaN is caught first because lround has no defined result for it.
    if (std::isnan(channel)) {
        return 0;
    }
    // Halves round away from zero: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Negative, so it cannot be confused with a digit value; FromHtml rejects the text on it.
    return -1;
}

}  // namespace

Color32::Color32(const Color& color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return Color(Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t),
                 Mathf::LerpUnclamped(a.b, b.b, t), Mathf::LerpUnclamped(a.a, b.a, t));
}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    // This check also bounds the loop below, which writes one slot of digits[8] per character.
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    int digits[8] = {};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    Color32 c;
    if (hex.size() == 3) {
        // Short form: each digit is doubled, so "#F80" is "#FF8800".
        c = Color32(static_cast<std::uint8_t>(digits[0] * 17), static_cast<std::uint8_t>(digits[1] * 17),
                    static_cast<std::uint8_t>(digits[2] * 17));
    } else {
        // Joins two digits, high one first: "80" gives 8 * 16 + 0 = 128.
        auto byteAt = [&](int i) { return static_cast<std::uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]); };
        c = Color32(byteAt(0), byteAt(1), byteAt(2), hex.size() == 8 ? byteAt(3) : std::uint8_t{255});
    }
    return Color(c);
}

std::string Color::ToHtml() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c(*this);
    std::string text = "#";
    for (std::uint8_t channel : {c.r, c.g, c.b, c.a}) {
        // High half first: 180 (0xB4) gives 'B', then '4'.
        text += kDigits[channel >> 4];
        text += kDigits[channel & 0x0F];
    }
    return text;
}

Color& Color::operator+=(const Color& other) {
    r += other.r;
    g += other.g;
    b += other.b;
    a += other.a;
    return *this;
}

Color& Color::operator-=(const Color& other) {
    r -= other.r;
    g -= other.g;
    b -= other.b;
    a -= other.a;
    return *this;
}

Color& Color::operator*=(const Color& other) {
    r *= other.r;
    g *= other.g;
    b *= other.b;
    a *= other.a;
    return *this;
}

Color& Color::operator*=(float scale) {
    r *= scale;
    g *= scale;
    b *= scale;
    a *= scale;
    return *this;
}

// The left operand is taken by value, so the compound operator changes a copy and not the caller's
// colour.
Color operator+(Color a, const Color& b) { return a += b; }
Color operator-(Color a, const Color& b) { return a -= b; }
Color operator*(Color a, const Color& b) { return a *= b; }
Color operator*(Color c, float scale) { return c *= scale; }
Color operator*(float scale, Color c) { return c *= scale; }
// A zero divisor is not caught: the scale becomes infinite, and channels that were 0 turn into
// NaN.
Color operator/(Color c, float divisor) { return c *= 1.0f / divisor; }

}  // namespace Engine
