#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "services/remote_config/RemoteField.h"

namespace Game {

// A single-precision number (decimal or exponent form, "inf", "nan"), white space around allowed; 0 and
// false when it is not one.
class RemoteFloatField : public RemoteField {
public:
    using Value = float;

    explicit RemoteFloatField(std::string name) : RemoteField(std::move(name)) {}

    bool TryParse(std::string_view stringValue, Value& convertedValue) const;
    bool TryParse(std::string_view stringValue, std::any& convertedValue) const override;
};

}  // namespace Game
