#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "services/remote_config/RemoteField.h"

namespace Game {

// The exact (case-sensitive) name of a member of `EnumType`, whose names are registered with
// Engine::EnumType. The value is the member's underlying number; anything else answers false.
class RemoteEnumField : public RemoteField {
public:
    using Value = std::int64_t;

    RemoteEnumField(std::string name, std::type_index enumType);
    template <class E>
    static RemoteEnumField Of(std::string name) {
        return RemoteEnumField(std::move(name), std::type_index(typeid(E)));
    }

    std::type_index EnumType() const { return m_enumType; }

    // Throws std::logic_error when the enum's names were never registered: no text could ever match.
    bool TryParse(std::string_view stringValue, Value& convertedValue) const;
    // The value held is empty when the text names no member.
    bool TryParse(std::string_view stringValue, std::any& convertedValue) const override;

private:
    std::type_index m_enumType;
};

}  // namespace Game
