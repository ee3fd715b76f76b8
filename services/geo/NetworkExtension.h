#pragma once

#include <functional>

namespace Zarvo::Meta::Geo {

// Connectivity probe.
class NetworkExtension {
public:
    // Fetches the probe page (the network settings' probeUrl): `action` gets true when any answer
    // arrives, false on a request error, a time-out, no network or no probe page set. A null action is
    // allowed. An answer comes through the HTTP client's poll; without network (or a probe page) `action`
    // runs at once with false.
    static void CheckInternetConnection(std::function<void(bool)> action);
};

}  // namespace Zarvo::Meta::Geo
