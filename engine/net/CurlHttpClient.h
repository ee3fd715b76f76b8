#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/IHttpClient.h"

namespace Engine {

// IHttpClient over libcurl's multi interface: no threads of its own and no blocking call; Poll() moves
// every transfer along and costs next to nothing when idle, so poll it once per frame (the runtime does).
// TLS peers and host names are always verified. Only http and https are spoken, redirects included;
// redirects are followed up to Options::maxRedirects. Loopback addresses never go through a proxy.
// libcurl itself is opened at the first request.
class CurlHttpClient final : public IHttpClient {
public:
    struct Options {
        int maxRedirects = 5;
        std::string userAgent = "oddjobs/0.1";
        // The libcurl the client opens at its first request (a run that makes none never loads it).
        // When it cannot be opened, every request fails with CURLE_FAILED_INIT and says why.
        std::string library = "libcurl.so.4";
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    // Cancels whatever is still pending, without calling back.
    ~CurlHttpClient() override;

    HttpRequestHandle Get(const std::string& url, const HttpRequestOptions& options, Callback callback) override;
    HttpRequestHandle Post(const std::string& url, std::string body, const std::string& contentType,
                           const HttpRequestOptions& options, Callback callback) override;
    bool Cancel(HttpRequestHandle handle) override;
    void Poll() override;
    std::size_t pendingCount() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine
