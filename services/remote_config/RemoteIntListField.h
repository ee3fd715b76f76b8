#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/remote_config/RemoteField.h"

namespace Game {

// A JSON array of integers. Empty or blank text and a JSON null answer false; text that is not such an
// array throws RemoteJsonError naming the key, since a malformed list is a broken remote setup rather than
// a value to skip.
class RemoteIntListField : public RemoteField {
public:
    using Value = std::vector<std::int32_t>;

    explicit RemoteIntListField(std::string name) : RemoteField(std::move(name)) {}

    bool TryParse(std::string_view stringValue, Value& convertedValue) const;
    bool TryParse(std::string_view stringValue, std::any& convertedValue) const override;
};

}  // namespace Game
