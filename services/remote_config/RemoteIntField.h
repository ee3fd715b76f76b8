#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "services/remote_config/RemoteField.h"

namespace Game {

// A 32-bit integer in decimal with an optional sign, white space around allowed; 0 and false when it is not
// one or is out of range.
class RemoteIntField : public RemoteField {
public:
    using Value = std::int32_t;

    explicit RemoteIntField(std::string name) : RemoteField(std::move(name)) {}

    bool TryParse(std::string_view stringValue, Value& convertedValue) const;
    bool TryParse(std::string_view stringValue, std::any& convertedValue) const override;
};

}  // namespace Game
