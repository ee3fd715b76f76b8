#pragma once

#include <string_view>

namespace Game::RemoteText {

// `text` without the white space around it.
std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace Game::RemoteText
