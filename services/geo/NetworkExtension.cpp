/*
 * Probes for a connection with one GET to the probe page. It uses the client, time-outs and
 * offline switch that IpApiService holds, so IpApiService::Configure has to run first; until then
 * the answer is false.
 */
#include "services/geo/NetworkExtension.h"

#include <utility>

#include "engine/net/IHttpClient.h"
#include "services/geo/IpApiService.h"

namespace Zarvo::Meta::Geo {

void NetworkExtension::CheckInternetConnection(std::function<void(bool)> action) {
    const NetworkSettings& settings = IpApiService::settings();
    Engine::IHttpClient* client = IpApiService::client();
    if (!client || settings.offline || settings.probeUrl.empty()) {
        if (action) action(false);
        return;
    }
    Engine::HttpRequestOptions options;
    options.connectTimeoutMs = settings.connectTimeoutMs;
    options.totalTimeoutMs = settings.totalTimeoutMs;
    client->Get(settings.probeUrl, options, [action = std::move(action)](const Engine::HttpResponse& reply) {
        // Any status is an answer: the page was reached.
        const bool answered = reply.curlCode == 0 && reply.status > 0;
        // A 404 with curlCode 0 gives true; a nonzero curlCode gives false.
        if (action) action(answered);
    });
}

}  // namespace Zarvo::Meta::Geo
