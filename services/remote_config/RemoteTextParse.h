#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace Game::RemoteText {

// `text` without the white space around it.
std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The number that is the whole of `text`, white space around it allowed; none otherwise.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus sign but not a plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Game::RemoteText
