#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "engine/net/IHttpClient.h"

namespace Engine {

// IHttpClient over the browser's fetch (emscripten's fetch API, asynchronous, on the main thread). The
// browser finishes transfers between frames; their results wait in a queue that Poll delivers, so the
// contract is the desktop client's: replies only from Poll, oldest request first, cancelled ones silent.
// The page's origin rules apply (a server elsewhere must allow the page's origin). There is no separate
// connect time-out in a browser: the total time-out covers the whole request. A transfer that failed is
// reported with the desktop client's codes where they have a counterpart: 28 for a time-out, 7 for
// anything else that got no answer (refused, unreachable, blocked by the browser).
class FetchHttpClient final : public IHttpClient {
public:
    FetchHttpClient();
    ~FetchHttpClient() override;

    HttpRequestHandle Get(const std::string& url, const HttpRequestOptions& options, Callback callback) override;
    HttpRequestHandle Post(const std::string& url, std::string body, const std::string& contentType,
                           const HttpRequestOptions& options, Callback callback) override;
    bool Cancel(HttpRequestHandle handle) override;
    void Poll() override;
    std::size_t pendingCount() const override { return m_callbacks.size(); }

    // The browser's callbacks land here (file-local trampolines).
    struct Flight;
    void Finished(std::uint64_t id, HttpResponse response);

private:
    HttpRequestHandle Start(const char* method, const std::string& url, std::string body, const std::string& contentType,
                            const HttpRequestOptions& options, Callback callback);

    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, Callback> m_callbacks;  // requests whose callback has not run
    std::map<std::uint64_t, Flight*> m_flights;     // transfers the browser still runs
    std::map<std::uint64_t, HttpResponse> m_done;  // finished, by request id (oldest first)
    bool m_polling = false;
    bool* m_alive = nullptr;  // set to false by the destructor while a Poll is delivering
};

}  // namespace Engine
