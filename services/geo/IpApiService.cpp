/*
 * Looks up the player's country over HTTP and keeps the result in static state shared by the whole
 * process. Configure must supply the client and settings before a request can go out.
 * GeoDataRequest clears the old result and sends the request; the reply handler parses the body,
 * derives the region flags, stores the GeoData and then calls the response. Code that reads the
 * result in between sees an empty GeoData with IsInited false.
 */
#include "services/geo/IpApiService.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/IHttpClient.h"

namespace Zarvo::Meta::Geo {

const std::array<const char*, 28> IpApiService::EUROPEAN_CONTRIES = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
    "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};

GeoData IpApiService::m_geoData;
NetworkSettings IpApiService::m_settings;
Engine::IHttpClient* IpApiService::m_client = nullptr;

// The client is held as a plain pointer and not owned, so it must stay alive until Reset or
// another Configure replaces it.
void IpApiService::Configure(Engine::IHttpClient* client, NetworkSettings settings) {
    m_client = client;
    m_settings = std::move(settings);
}

void IpApiService::Reset() {
    m_client = nullptr;
    m_settings = NetworkSettings{};
    m_geoData = GeoData{};
}

bool IpApiService::HasInternet() { return m_client != nullptr && !m_settings.offline; }

bool IpApiService::IsEuropeanUser(const std::optional<std::string>& countryCode) {
    if (!countryCode) return false;
    return std::any_of(EUROPEAN_CONTRIES.begin(), EUROPEAN_CONTRIES.end(),
                       [&](const char* code) { return *countryCode == code; });
}

void IpApiService::GeoDataRequest(std::function<void(const GeoData&)> response) {
    m_geoData = GeoData{};
    if (m_settings.lookupEndpoint.empty() || !m_client) {
        Engine::Log::Info("Geo lookup skipped: no lookup endpoint is set");
        if (response) response(m_geoData);
        return;
    }
    Engine::HttpRequestOptions options;
    options.connectTimeoutMs = m_settings.connectTimeoutMs;
    options.totalTimeoutMs = m_settings.totalTimeoutMs;
    options.headers.emplace_back("Accept", "application/json");
    // A copy for the log message, since m_settings may be replaced before the reply arrives.
    const std::string endpoint = m_settings.lookupEndpoint;
    m_client->Get(endpoint, options, [response = std::move(response), endpoint](const Engine::HttpResponse& reply) {
        std::optional<GeoData> parsed;
        if (reply.ok) parsed = GeoData::Parse(reply.body);
        if (parsed) {
            // "DE" gives InEu true and InCn false, "CN" the reverse, and "US" leaves both false.
            parsed->InEu = IsEuropeanUser(parsed->CountryCode);
            parsed->InCn = parsed->CountryCode == std::optional<std::string>("CN");
            parsed->IsInited = true;
            m_geoData = std::move(*parsed);
            // Parse sets CountryCode whenever it returns a value, so it can be dereferenced here.
            Engine::Log::Info("Geo lookup: country code " + *m_geoData.CountryCode);
        } else {
            m_geoData.InEu = false;
            m_geoData.InCn = false;
            m_geoData.IsInited = false;
            // The client's error text is preferred; without one, a 404 reads as "status 404".
            const std::string why = !reply.ok ? (reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error)
                                              : std::string("the answer holds no country code (\"cc\")");
            Engine::Log::Warning("Geo lookup at " + endpoint + " failed: " + why + "; the region stays unknown");
        }
        if (response) response(m_geoData);
    });
}

}  // namespace Zarvo::Meta::Geo
