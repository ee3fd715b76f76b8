/*
 * Parses a remote text into an enum value by looking it up among the names registered for the
 * enum's runtime type.
 */
#include "services/remote_config/RemoteEnumField.h"

#include <stdexcept>
#include <utility>

#include "engine/reflect/TypeRegistry.h"

namespace Game {

RemoteEnumField::RemoteEnumField(std::string name, std::type_index enumType)
    : RemoteField(std::move(name)), m_enumType(enumType) {}

bool RemoteEnumField::TryParse(std::string_view stringValue, Value& convertedValue) const {
    convertedValue = 0;
    // Looked up at each parse and not in the constructor, so a field can be built before its enum
    // is registered.
    const Engine::EnumInfo* info = Engine::TypeRegistry::FindEnum(m_enumType);
    if (!info) {
        // Missing registration is a programming error and throws; an unknown name only returns
        // false.
        throw std::logic_error("remote field '" + Name() + "': the names of enum " +
                               Engine::TypeRegistry::DisplayName(m_enumType) +
                               " are not registered (Engine::EnumType next to it)");
    }
    const auto value = info->ValueOf(stringValue);
    if (!value) return false;
    convertedValue = *value;
    return true;
}

bool RemoteEnumField::TryParse(std::string_view stringValue, std::any& convertedValue) const {
    Value value = 0;
    const bool parsed = TryParse(stringValue, value);
    if (parsed) {
        convertedValue = value;
    } else {
        // Emptied on failure so that the placeholder 0 cannot pass for a parsed enum value.
        convertedValue.reset();
    }
    return parsed;
}

}  // namespace Game
