#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/net/HttpTypes.h"

namespace Engine {

// HTTP for code that must not block the frame. Contract shared by every implementation:
//   - Every request started ends in exactly one call of its callback, made from inside Poll() on the
//     thread that polls (the main thread), never from inside Get or Post, even for a request that
//     fails at once (a malformed URL, bad options).
//   - A request cancelled, or still pending when the client is destroyed, never calls back.
//   - Callbacks may start, cancel and poll freely; a request started from a callback is answered at a
//     later Poll, and a Poll from inside a callback does nothing. Destroying the client from inside a
//     callback is allowed: the remaining replies of that Poll are dropped.
// An empty callback is allowed (fire and forget).
class IHttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~IHttpClient();
    IHttpClient(const IHttpClient&) = delete;
    IHttpClient& operator=(const IHttpClient&) = delete;

    virtual HttpRequestHandle Get(const std::string& url, const HttpRequestOptions& options, Callback callback) = 0;
    // An empty contentType leaves the transport's default (application/x-www-form-urlencoded).
    virtual HttpRequestHandle Post(const std::string& url, std::string body, const std::string& contentType,
                                   const HttpRequestOptions& options, Callback callback) = 0;
    // True when the request was still pending; its callback will not run.
    virtual bool Cancel(HttpRequestHandle handle) = 0;
    // Advances transfers and delivers the replies that are ready, oldest request first. Never blocks.
    // Whoever runs the frame calls it once per frame (the runtime: at the input-dispatch step, so a
    // reply is seen by that frame's Update).
    virtual void Poll() = 0;
    // Requests whose callback has not run yet (and have not been cancelled).
    virtual std::size_t pendingCount() const = 0;

protected:
    IHttpClient() = default;
};

}  // namespace Engine
