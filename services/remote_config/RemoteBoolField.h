#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "services/remote_config/RemoteField.h"

namespace Game {

// "true" or "false" in any case, with white space around allowed; false when it is neither.
class RemoteBoolField : public RemoteField {
public:
    using Value = bool;

    explicit RemoteBoolField(std::string name) : RemoteField(std::move(name)) {}

    bool TryParse(std::string_view stringValue, Value& convertedValue) const;
    bool TryParse(std::string_view stringValue, std::any& convertedValue) const override;
};

}  // namespace Game
