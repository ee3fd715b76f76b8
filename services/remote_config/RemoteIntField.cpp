#include "services/remote_config/RemoteIntField.h"

#include <charconv>
#include <system_error>

#include "services/remote_config/RemoteTextParse.h"

namespace Game {

bool RemoteIntField::TryParse(std::string_view stringValue, Value& convertedValue) const {
    convertedValue = 0;
    std::string_view text = RemoteText::Trim(stringValue);
    // from_chars takes a minus sign but not a plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    Value value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    convertedValue = value;
    return true;
}

bool RemoteIntField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    Value value = 0;
    const bool parsed = TryParse(stringValue, value);
    convertedValue = value;
    return parsed;
}

}  // namespace Game
