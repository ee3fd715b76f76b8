#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Color;

// 8 bits per channel, as stored in textures and vertex colours.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
    // Clamps each channel to [0, 1] and rounds to the nearest of the 256 steps.
    explicit Color32(const Color& color);

    bool operator==(const Color32&) const = default;
};

// Linear RGBA with float channels, nominally in [0, 1]; arithmetic does not clamp, so HDR values and
// intermediate sums survive.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(Color32 c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    // Not pure (1, 1, 0): the slightly warm yellow the art palettes were picked against.
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // t is clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    // "#RGB", "#RRGGBB" or "#RRGGBBAA", hex digits in either case; alpha is 1 when not given.
    // Anything else (no '#', other lengths, non-hex characters, surrounding spaces) gives nullopt.
    static std::optional<Color> FromHtml(std::string_view text);
    // "#RRGGBBAA", upper case, channels clamped and rounded as Color32 does.
    std::string ToHtml() const;

    Color32 ToColor32() const { return Color32(*this); }

    Color& operator+=(const Color& other);
    Color& operator-=(const Color& other);
    Color& operator*=(const Color& other);
    Color& operator*=(float scale);

    // Exact comparison: colours that went through Color32 or ToHtml are only close to where they started.
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Componentwise, alpha included.
Color operator+(Color a, const Color& b);
Color operator-(Color a, const Color& b);
Color operator*(Color a, const Color& b);
Color operator*(Color c, float scale);
Color operator*(float scale, Color c);
Color operator/(Color c, float divisor);

}  // namespace Engine
