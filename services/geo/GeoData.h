#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zarvo::Meta::Geo {

// What the geo-IP lookup found. The flags are meaningful once IsInited is true.
struct GeoData {
    static constexpr const char* SuccessResult = "success";

    std::optional<std::string> Country;      // "country", as the service names it
    std::optional<std::string> CountryCode;  // "cc", two letters
    bool InEu = false;
    bool InCn = false;
    bool IsInited = false;

    // The answer's "country" and "cc" (other members ignored), or nullopt when `body` is not a JSON
    // object with a string "cc": an error page must not pass for a region.
    static std::optional<GeoData> Parse(std::string_view body);
};

}  // namespace Zarvo::Meta::Geo
