/*
 * Trims the remote text and compares it with the two accepted words, ignoring case.
 */
#include "services/remote_config/RemoteBoolField.h"

#include "services/remote_config/RemoteTextParse.h"

namespace Game {

bool RemoteBoolField::TryParse(std::string_view stringValue, Value& convertedValue) const {
    const std::string_view text = RemoteText::Trim(stringValue);
    convertedValue = RemoteText::EqualsIgnoringCase(text, "true");
    return convertedValue || RemoteText::EqualsIgnoringCase(text, "false");
}

// The result holds a bool even when parsing fails, so the return value alone tells a parsed false
// from unusable text.
bool RemoteBoolField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    Value value = false;
    const bool parsed = TryParse(stringValue, value);
    convertedValue = value;
    return parsed;
}

}  // namespace Game
