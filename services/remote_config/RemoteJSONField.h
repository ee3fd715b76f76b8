#pragma once

#include <any>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>

#include "services/remote_config/RemoteField.h"

namespace Game {

// The C++ type a JSON field reads into, and how. RemoteJsonTypeOf<T>() (services/remote_config/
// RemoteJson.h) makes one for any type with a remote JSON form.
struct RemoteJsonType {
    std::type_index type;
    // A new value of `type` read from parsed JSON; throws RemoteJsonError when the JSON has the wrong shape.
    std::any (*read)(const nlohmann::json& json);
};

// Text parsed as JSON into an `ObjectType`. Empty or blank text, a JSON null (a field never takes a
// null list or record), text that is not JSON and JSON of the wrong shape all answer false with an
// empty value, so a bad remote value leaves the authored one in place.
class RemoteJSONField : public RemoteField {
public:
    RemoteJSONField(std::string name, RemoteJsonType objectType);

    const RemoteJsonType& ObjectType() const { return m_objectType; }

    bool TryParse(std::string_view stringValue, std::any& convertedValue) const override;

private:
    RemoteJsonType m_objectType;
};

}  // namespace Game
