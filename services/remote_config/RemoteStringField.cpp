#include "services/remote_config/RemoteStringField.h"

namespace Game {

bool RemoteStringField::TryParse(std::string_view stringValue, Value& convertedValue) const {
    convertedValue.clear();
    if (stringValue.empty()) return false;
    // Remote services hand JSON strings over with their quotes; the field wants the text inside.
    std::string_view text = stringValue;
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    convertedValue = std::string(text);
    return true;
}

bool RemoteStringField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    Value value;
    const bool parsed = TryParse(stringValue, value);
    convertedValue = std::move(value);
    return parsed;
}

}  // namespace Game
