#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Malformed bytes decode to U+FFFD, one per byte, so any input gives something to show and count.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
// Code points in the text, counted as Decode does.
std::size_t Length(std::string_view text);

}  // namespace Engine::Utf8
