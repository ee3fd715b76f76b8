#pragma once

#include <optional>
#include <string>

namespace Zarvo::Meta::Geo {

// Where the geo-IP lookup and the connectivity probe go, and how long they may take. Deployment
// settings: the shipped content leaves both addresses empty (nothing is asked), the command line can
// set them. An empty lookup endpoint skips the lookup; an empty probe page reports no connection.
struct NetworkSettings {
    std::string lookupEndpoint;  // GET, answers JSON with "country" and "cc"
    std::string probeUrl;        // any answer means the internet is reachable
    // A request that cannot connect within the first, or finish within the second, ends as an error,
    // so the boot that waits for the lookup never hangs on the network.
    int connectTimeoutMs = 3000;
    int totalTimeoutMs = 5000;
    // The platform reports no network (airplane mode); --offline.
    bool offline = false;
};

}  // namespace Zarvo::Meta::Geo

namespace Zarvo::Meta::Geo {

// What the command line changes of the authored network settings; bound in the project container.
struct NetworkOverrides {
    std::optional<std::string> lookupEndpoint;
    std::optional<std::string> probeUrl;
    bool offline = false;

    NetworkSettings ApplyTo(NetworkSettings settings) const {
        if (lookupEndpoint) settings.lookupEndpoint = *lookupEndpoint;
        if (probeUrl) settings.probeUrl = *probeUrl;
        if (offline) settings.offline = true;
        return settings;
    }
};

}  // namespace Zarvo::Meta::Geo
