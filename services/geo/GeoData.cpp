#include "services/geo/GeoData.h"

#include <nlohmann/json.hpp>

namespace Zarvo::Meta::Geo {

std::optional<GeoData> GeoData::Parse(std::string_view body) {
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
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
