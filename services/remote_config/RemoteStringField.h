#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "services/remote_config/RemoteField.h"

namespace Game {

// Text, without the double quotes a remote service may wrap it in: every leading and trailing quote
// character goes. Empty text answers false.
class RemoteStringField : public RemoteField {
public:
    using Value = std::string;

    explicit RemoteStringField(std::string name) : RemoteField(std::move(name)) {}

    bool TryParse(std::string_view stringValue, Value& convertedValue) const;
    bool TryParse(std::string_view stringValue, std::any& convertedValue) const override;
};

}  // namespace Game
