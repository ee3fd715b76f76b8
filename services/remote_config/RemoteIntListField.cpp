/*
 * Parses remote text as JSON and hands the array to the shared vector codec, rethrowing the errors
 * of both stages with the remote key in the message.
 */
#include "services/remote_config/RemoteIntListField.h"

#include "engine/core/JsonText.h"
#include "services/remote_config/RemoteJson.h"
#include "services/remote_config/RemoteTextParse.h"

namespace Game {

bool RemoteIntListField::TryParse(std::string_view stringValue, Value& convertedValue) const {
    convertedValue.clear();
    if (RemoteText::IsBlank(stringValue)) return false;
    nlohmann::json json;
    try {
        json = Engine::JsonText::Parse(stringValue);
    } catch (const nlohmann::json::parse_error& error) {
        throw RemoteJsonError({}, "remote value of '" + Name() + "' is not JSON: " + error.what());
    }
    // Must come before the codec, which reads null as an empty list and would make this succeed.
    if (json.is_null()) return false;
    if (!json.is_array()) {
        throw RemoteJsonError({}, "remote value of '" + Name() + "' should be a list of integers, found " +
                                      RemoteJson::Describe(json));
    }
    try {
        RemoteJsonCodec<Value>::Read(json, convertedValue, {});
    } catch (const RemoteJsonError& error) {
        throw RemoteJsonError({}, "remote value of '" + Name() + "': " + error.what());
    }
    return true;
}

bool RemoteIntListField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    Value value;
    const bool parsed = TryParse(stringValue, value);
    // Stored even when the parse answers false, so the caller then holds an empty vector, not an
    // empty std::any.
    convertedValue = std::move(value);
    return parsed;
}

}  // namespace Game
