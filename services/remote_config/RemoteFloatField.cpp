/*
 * Reads a float from remote text through RemoteText::ParseNumber, with the std::any overload
 * wrapping the typed one.
 */
#include "services/remote_config/RemoteFloatField.h"

#include <optional>

#include "services/remote_config/RemoteTextParse.h"

namespace Game {

bool RemoteFloatField::TryParse(std::string_view stringValue, Value& convertedValue) const {
    const std::optional<Value> value = RemoteText::ParseNumber<Value>(stringValue);
    convertedValue = value.value_or(0.0f);
    return value.has_value();
}

bool RemoteFloatField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    Value value = 0.0f;
    const bool parsed = TryParse(stringValue, value);
    // Stored even on failure, and as exactly float, because std::any_cast matches the exact type.
    convertedValue = value;
    return parsed;
}

}  // namespace Game
