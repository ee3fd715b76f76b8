#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "services/geo/GeoData.h"
#include "services/geo/NetworkSettings.h"

namespace Engine {
class IHttpClient;
}

namespace Zarvo::Meta::Geo {

// The player's country from a geo-IP lookup, and the two region flags derived from it (the European
// consent region, China). Process-wide: the boot's waiter runs the lookup once, consent decisions read
// the result. Main thread only; replies arrive through the HTTP client's poll.
class IpApiService {
public:
    // The 28 codes of the European consent region: the EU member states and the United Kingdom.
    static const std::array<const char*, 28> EUROPEAN_CONTRIES;

    // Where requests go and how. Until Configure is called (and after Reset) there is no client, so
    // HasInternet is false and nothing is sent.
    static void Configure(Engine::IHttpClient* client, NetworkSettings settings);
    // Back to the start state: no client, default settings, an empty GeoData. For tests.
    static void Reset();

    static const GeoData& geoData() { return m_geoData; }
    static const NetworkSettings& settings() { return m_settings; }
    static Engine::IHttpClient* client() { return m_client; }

    // Whether the platform reports a network at all (false with --offline or without a client).
    static bool HasInternet();
    // Starts a lookup; `response` gets the GeoData when it ends, whatever happened. Only a 2xx answer
    // with a string "cc" counts: anything else (an error status, a body without "cc", garbage, a
    // refused or timed-out request) leaves the flags false and IsInited false. With an empty endpoint
    // nothing is sent and `response` runs at once with the empty GeoData.
    static void GeoDataRequest(std::function<void(const GeoData&)> response);
    // Exact, case-sensitive; nullopt is not in the list.
    static bool IsEuropeanUser(const std::optional<std::string>& countryCode);

private:
    static GeoData m_geoData;
    static NetworkSettings m_settings;
    static Engine::IHttpClient* m_client;
};

}  // namespace Zarvo::Meta::Geo
