#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/IHttpClient.h"

namespace Engine {

// An IHttpClient with canned replies, for testing code that talks HTTP. It keeps the same delivery
// contract as the real client (replies only from Poll, oldest request first; cancelled requests stay
// silent), so code that works against it does not lean on timing the real one lacks.
//
// At each Poll every request made before that Poll is matched with a queued response: one queued for
// its exact URL first, else one queued for any URL. A request with no match stays pending until a
// response for it is queued.
class FakeHttpClient final : public IHttpClient {
public:
    struct Request {
        HttpRequestHandle handle;
        std::string method;  // "GET" or "POST"
        std::string url;
        std::string body;
        std::string contentType;
        HttpRequestOptions options;
    };

    FakeHttpClient();
    ~FakeHttpClient() override;

    void QueueResponse(HttpResponse response);
    void QueueResponse(std::string url, HttpResponse response);
    std::size_t queuedResponses() const { return m_canned.size(); }

    // Responses shaped like the real client's: ok only for 2xx; a transport failure has status 0.
    static HttpResponse Reply(long status, std::string body = {});
    static HttpResponse Failure(int curlCode, std::string error);

    // Every request made so far, cancelled ones included, in the order they were made.
    const std::vector<Request>& requests() const { return m_requests; }

    HttpRequestHandle Get(const std::string& url, const HttpRequestOptions& options, Callback callback) override;
    HttpRequestHandle Post(const std::string& url, std::string body, const std::string& contentType,
                           const HttpRequestOptions& options, Callback callback) override;
    bool Cancel(HttpRequestHandle handle) override;
    void Poll() override;
    std::size_t pendingCount() const override { return m_pending.size(); }

private:
    struct Pending {
        std::uint64_t id;
        std::string url;
        Callback callback;
    };
    struct Canned {
        std::optional<std::string> url;  // empty: any URL
        HttpResponse response;
    };

    HttpRequestHandle Start(Request request, Callback callback);
    std::optional<HttpResponse> TakeResponseFor(const std::string& url);

    std::vector<Request> m_requests;
    std::vector<Pending> m_pending;
    std::deque<Canned> m_canned;
    std::uint64_t m_nextId = 1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_polling = false;
};

}  // namespace Engine
