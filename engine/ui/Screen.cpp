/*
 * Answers questions about the screen's size and safe area, and parses both from text. Reads go to
 * the running UISystem if there is one and otherwise fall back to the Application's platform,
 * while the setters and resets need a UISystem and throw without one. The two parsers touch none
 * of that state: they cut the text into views, convert each field strictly, and report failure
 * through an optional error string and nullopt.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/runtime/Application.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

// The caller's name goes into the exception text, so the message tells which Screen call came too
// early.
UISystem& RequireUI(const char* caller) {
    UISystem* ui = UISystem::Current();
    if (!ui) {
        throw std::logic_error(std::string(caller) +
                               ": no UISystem is running; create an Engine::UISystem for the Application first");
    }
    return *ui;
}

std::string Quoted(std::string_view text) {
    // Built by appending: GCC 12's -Wrestrict misfires on `"\"" + std::string(...)` at -O3.
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

// A null error pointer means the caller wants no message, so the text is dropped.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    // Signs are refused outright: no field of a size or a safe area can be negative.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use and still reports success, so "1080px"
    // yields 1080 with stop at 'p'. Comparing stop with end refuses such tails. Leading spaces
    // fail too, since from_chars skips none, and a value too large for the type sets ec.
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || stop != end) return false;
    // For floating-point types from_chars also accepts "inf" and "nan", which would pass the
    // checks above.
    if constexpr (std::is_floating_point_v<Number>) return std::isfinite(out);
    return true;
}

// Keeps empty fields, so n separators give n + 1 parts: "0,,5" gives three and an empty text gives
// one. The parts are views into text and must not outlive its buffer.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

int Screen::width() {
    if (const UISystem* ui = UISystem::Current()) return ui->screenWidth();
    return Application::Current().platform().screenWidth();
}

int Screen::height() {
    if (const UISystem* ui = UISystem::Current()) return ui->screenHeight();
    return Application::Current().platform().screenHeight();
}

ScreenOrientation Screen::orientation() {
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

Rect Screen::safeArea() {
    if (const UISystem* ui = UISystem::Current()) return ui->safeArea();
    return Rect(0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height()));
}

void Screen::SetSize(int width, int height) { RequireUI("Screen::SetSize").SetScreenSize(width, height); }
void Screen::ResetSize() { RequireUI("Screen::ResetSize").ResetScreenSize(); }
void Screen::SetSafeArea(const Rect& area) { RequireUI("Screen::SetSafeArea").SetSafeArea(area); }
void Screen::ResetSafeArea() { RequireUI("Screen::ResetSafeArea").ResetSafeArea(); }

std::optional<ScreenSize> ParseScreenSize(std::string_view text, std::string* error) {
    const std::string expected = "expected WIDTHxHEIGHT in whole pixels, e.g. 1080x1920";
    // Only the first x separates. "10x20x30" leaves "20x30" as the height, which ParseNumber
    // refuses at the second x; "x1920" fails on its empty width.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        Fail(error, "Screen size " + Quoted(text) + " has no 'x': " + expected);
        return std::nullopt;
    }
    ScreenSize size;
    const std::string_view widthText = text.substr(0, x);
    const std::string_view heightText = text.substr(x + 1);
    if (!ParseNumber(widthText, size.width)) {
        Fail(error, "Screen size " + Quoted(text) + ": width " + Quoted(widthText) + " is not a whole number; " +
                        expected);
        return std::nullopt;
    }
    if (!ParseNumber(heightText, size.height)) {
        Fail(error, "Screen size " + Quoted(text) + ": height " + Quoted(heightText) + " is not a whole number; " +
                        expected);
        return std::nullopt;
    }
    // ParseNumber already refused signs, so this catches zero, as in "0x1920".
    if (size.width <= 0 || size.height <= 0) {
        Fail(error, "Screen size " + Quoted(text) + ": width and height must be greater than 0");
        return std::nullopt;
    }
    return size;
}

std::optional<Rect> ParseSafeArea(std::string_view text, std::string* error) {
    const std::string expected = "expected x,y,width,height in pixels, e.g. 0,80,1080,1760";
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() != 4) {
        Fail(error, "Safe area " + Quoted(text) + " has " + std::to_string(parts.size()) + " field(s): " + expected);
        return std::nullopt;
    }
    static constexpr const char* kNames[4] = {"x", "y", "width", "height"};
    float values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Fields are strict here too: "0, 80,1080,1760" fails on y because of the space before 80.
        if (!ParseNumber(parts[i], values[i])) {
            Fail(error, "Safe area " + Quoted(text) + ": " + kNames[i] + " " + Quoted(parts[i]) +
                            " is not a number that is 0 or more; " + expected);
            return std::nullopt;
        }
    }
    // Zero is a valid origin but not a valid size, so only the last two fields are checked again.
    if (values[2] <= 0.0f || values[3] <= 0.0f) {
        Fail(error, "Safe area " + Quoted(text) + ": width and height must be greater than 0");
        return std::nullopt;
    }
    return Rect(values[0], values[1], values[2], values[3]);
}

}  // namespace Engine
