#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct HttpRequestOptions {
    // Both must be > 0: a request may never wait forever. A request that breaks either limit ends with
    // curl code 28.
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 30000;
    // Sent as "name: value". Names may not be empty and neither part may hold a line break.
    std::vector<std::pair<std::string, std::string>> headers;
};

// What a request's callback receives. `ok` means the transfer completed and the server answered 2xx; a
// completed transfer with any other status has ok=false, that status, the body it came with and an error
// naming the status. A transfer that failed (refused, timed out, bad URL, TLS) has curlCode != 0 and
// status 0 unless the server had already answered.
struct HttpResponse {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
    int curlCode = 0;
};

// Names one request in flight, for Cancel. Ids are never reused by a client, so a stale handle cancels
// nothing.
struct HttpRequestHandle {
    std::uint64_t id = 0;

    bool IsValid() const { return id != 0; }
    friend bool operator==(const HttpRequestHandle&, const HttpRequestHandle&) = default;
};

}  // namespace Engine
