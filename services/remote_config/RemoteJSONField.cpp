/*
 * Parses remote text as JSON and lets the reader in the field's type descriptor build the value,
 * turning JSON and shape errors into false.
 */
#include "services/remote_config/RemoteJSONField.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/JsonText.h"
#include "services/remote_config/RemoteJsonError.h"
#include "services/remote_config/RemoteTextParse.h"

namespace Game {

RemoteJSONField::RemoteJSONField(std::string name, RemoteJsonType objectType)
    : RemoteField(std::move(name)), m_objectType(objectType) {}

bool RemoteJSONField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    convertedValue.reset();
    if (RemoteText::IsBlank(stringValue)) return false;
    try {
        const nlohmann::json json = Engine::JsonText::Parse(stringValue);
        if (json.is_null()) return false;
        // Readers made by RemoteJsonTypeOf start from a new value, so record members the JSON
        // omits take the type's defaults, not the authored ones.
        convertedValue = m_objectType.read(json);
        return true;
    } catch (const nlohmann::json::exception&) {
    } catch (const RemoteJsonError&) {
    }
    convertedValue.reset();
    return false;
}

}  // namespace Game
