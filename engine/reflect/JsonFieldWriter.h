#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"

namespace Engine {

// Writes registered objects as the JSON JsonFieldReader reads back into equal objects: floats in their
// shortest exact form, non-finite numbers as "Infinity"/"-Infinity"/"NaN", enums by name, colours as
// "#RRGGBBAA" when that is exact (else {"r", "g", "b", "a"}), assets by GUID. In-file references and editor
// events need a prefab to mean anything; they are written as null and []. Properties are read through their
// getters.
class JsonFieldWriter {
public:
    // Every field of `type` (bases first) of the object at `self`.
    static nlohmann::ordered_json WriteFields(const TypeInfo& type, const void* self);
    static nlohmann::ordered_json WriteValue(const ValueType& type, const void* value);
};

}  // namespace Engine
