/*
 * Turns a live object into ordered JSON by walking its type description. WriteFields visits the
 * fields and hands each value to WriteValue, which picks a JSON shape by kind and calls itself for
 * list elements and WriteFields for records, so nesting follows the data. Nothing is kept between
 * calls; the result is built purely from return values.
 */
#include "engine/reflect/JsonFieldWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/reflect/TypeRegistry.h"

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {

// JSON has no literal for these, and the library would dump them as null, so they travel as
// strings. Expects a value already known to be non-finite.
Json NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// A float widened to double prints as 0.30000001192092896; going through its shortest decimal form gives
// the 0.3 a designer typed, and still reads back to the same float.
Json FloatJson(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buffer[32];
    // The shortest float text is far below 32 characters, leaving room for the terminator, which
    // to_chars does not write and strtod needs.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

Json DoubleJson(double value) { return std::isfinite(value) ? Json(value) : NonFinite(value); }

// Needs `count` adjacent floats: callers pass the address of x, so the vector's members must stay
// in order without padding.
Json VectorJson(const float* values, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(FloatJson(values[i]));
    return out;
}

}  // namespace

Json JsonFieldWriter::WriteFields(const TypeInfo& type, const void* self) {
    Json out = Json::object();
    for (const auto& [field, part] : type.AllFields(self)) {
        // A property's value is reachable only inside the callback, so its JSON is built there.
        if (field->isProperty()) {
            // clang 14 (the web build's compiler) cannot capture a structured binding yet.
            field->view(part, [&, f = field](const void* value) { out[f->name] = WriteValue(*f->type, value); });
        } else {
            // The cast only satisfies the accessor's signature; the value is just read.
            out[field->name] = WriteValue(*field->type, field->access(const_cast<void*>(part)));
        }
    }
    return out;
}

// The casts are unchecked, so `value` must point at exactly the type that `type` describes.
Json JsonFieldWriter::WriteValue(const ValueType& type, const void* value) {
    switch (type.kind) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(value);
        case ValueKind::Int:
            return type.getInt(value);
        case ValueKind::Float:
            // Narrowing back to float matters: as a double, 0.3f would be written as
            // 0.30000001192092896.
            return FloatJson(static_cast<float>(type.getNumber(value)));
        case ValueKind::Double:
            return DoubleJson(type.getNumber(value));
        case ValueKind::String:
            return *static_cast<const std::string*>(value);
        case ValueKind::Enum: {
            const std::int64_t v = type.getInt(value);
            const EnumInfo* info = TypeRegistry::FindEnum(type.type);
            const std::string* name = info ? info->NameOf(v) : nullptr;
            // A value set in code that has no name still reads back by number.
            return name ? Json(*name) : Json(v);
        }
        case ValueKind::Vector2:
            return VectorJson(&static_cast<const Vector2*>(value)->x, 2);
        case ValueKind::Vector3:
            return VectorJson(&static_cast<const Vector3*>(value)->x, 3);
        case ValueKind::Vector4:
            return VectorJson(&static_cast<const Vector4*>(value)->x, 4);
        case ValueKind::Color: {
            const Color& c = *static_cast<const Color*>(value);
            const std::string html = c.ToHtml();
            const auto back = Color::FromHtml(html);
            // The short string is used only if parsing it gives back an equal color; otherwise the
            // four channels are written as numbers.
            if (back && *back == c) return html;
            Json out = Json::object();
            out["r"] = FloatJson(c.r);
            out["g"] = FloatJson(c.g);
            out["b"] = FloatJson(c.b);
            out["a"] = FloatJson(c.a);
            return out;
        }
        case ValueKind::Curve: {
            Json out = Json::array();
            for (const Keyframe& k : static_cast<const AnimationCurve*>(value)->keys()) {
                Json key = Json::object();
                key["time"] = FloatJson(k.time);
                key["value"] = FloatJson(k.value);
                key["inTangent"] = FloatJson(k.inTangent);
                key["outTangent"] = FloatJson(k.outTangent);
                out.push_back(std::move(key));
            }
            return out;
        }
        case ValueKind::FloatRange: {
            const auto& r = *static_cast<const FloatRange*>(value);
            // A brace list made only of pairs that start with a string becomes an object, not an
            // array.
            return Json{{"min", FloatJson(r.min)}, {"max", FloatJson(r.max)}};
        }
        case ValueKind::IntRange: {
            const auto& r = *static_cast<const IntRange*>(value);
            return Json{{"min", r.min}, {"max", r.max}};
        }
        case ValueKind::List: {
            Json out = Json::array();
            const std::size_t n = type.size(value);
            for (std::size_t i = 0; i < n; ++i) out.push_back(WriteValue(*type.element, type.atConst(value, i)));
            return out;
        }
        case ValueKind::Record: {
            const TypeInfo* info = TypeRegistry::Find(type.type);
            // Without a description there are no fields to walk, so the whole write ends in an
            // exception.
            if (!info) {
                throw std::logic_error("record type " + TypeRegistry::DisplayName(type.type) +
                                       " is used as a field but never registered with ENGINE_RECORD");
            }
            return WriteFields(*info, value);
        }
        // References are written as null whatever they point at.
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            return nullptr;
        case ValueKind::Asset: {
            if (!type.hasAsset(value)) return nullptr;
            const std::string guid = type.assetGuid(value);
            // An asset without a GUID is written like an unset one, as null.
            return guid.empty() ? Json(nullptr) : Json(guid);
        }
        case ValueKind::Event:
            return Json::array();
    }
    return nullptr;
}

}  // namespace Engine
