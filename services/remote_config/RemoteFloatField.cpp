#include "services/remote_config/RemoteFloatField.h"

#include <charconv>
#include <system_error>

#include "services/remote_config/RemoteTextParse.h"

namespace Game {

bool RemoteFloatField::TryParse(std::string_view stringValue, Value& convertedValue) const {
    convertedValue = 0.0f;
    std::string_view text = RemoteText::Trim(stringValue);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    Value value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    convertedValue = value;
    return true;
}

bool RemoteFloatField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    Value value = 0.0f;
    const bool parsed = TryParse(stringValue, value);
    convertedValue = value;
    return parsed;
}

}  // namespace Game
