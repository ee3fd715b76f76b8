#include "services/geo/GeoData.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace Zarvo::Meta::Geo {

std::optional<GeoData> GeoData::Parse(std::string_view body) {
    // The body comes from the network: the shared reader refuses text nested deep enough to hurt.
    nlohmann::json json;
    try {
        json = Engine::JsonText::Parse(body);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (!json.is_object()) return std::nullopt;
    const auto cc = json.find("cc");
    if (cc == json.end() || !cc->is_string()) return std::nullopt;
    GeoData data;
    data.CountryCode = cc->get<std::string>();
    if (const auto country = json.find("country"); country != json.end() && country->is_string()) {
        data.Country = country->get<std::string>();
    }
    return data;
}

}  // namespace Zarvo::Meta::Geo
