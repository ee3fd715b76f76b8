/*
 * Reads a 32-bit integer from remote text through RemoteText::ParseNumber, with the std::any
 * overload wrapping the typed one.
 */
#include "services/remote_config/RemoteIntField.h"

#include <optional>

#include "services/remote_config/RemoteTextParse.h"

namespace Game {

bool RemoteIntField::TryParse(std::string_view stringValue, Value& convertedValue) const {
    const std::optional<Value> value = RemoteText::ParseNumber<Value>(stringValue);
    // "2147483648" is one past the maximum, so ParseNumber gives none and the caller sees 0 and
    // false.
    convertedValue = value.value_or(0);
    return value.has_value();
}

bool RemoteIntField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    Value value = 0;
    const bool parsed = TryParse(stringValue, value);
    convertedValue = value;
    return parsed;
}

}  // namespace Game
