/*
 * Answers HTTP requests from a queue of prepared responses, with no network. Start records each
 * request twice: in a permanent log for inspection and in a pending list with its callback. Poll
 * walks the requests pending at its start, takes a matching response for each and runs the
 * callback. As in the curl client, a shared alive flag and a polling flag cover callbacks that
 * destroy the client or poll again.
 */
#include "engine/net/FakeHttpClient.h"

#include <algorithm>
#include <utility>

namespace Engine {

FakeHttpClient::FakeHttpClient() = default;

FakeHttpClient::~FakeHttpClient() { *m_alive = false; }

void FakeHttpClient::QueueResponse(HttpResponse response) { m_canned.push_back({std::nullopt, std::move(response)}); }

void FakeHttpClient::QueueResponse(std::string url, HttpResponse response) {
    m_canned.push_back({std::move(url), std::move(response)});
}

HttpResponse FakeHttpClient::Reply(long status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    response.ok = status >= 200 && status <= 299;
    if (!response.ok) response.error = "server answered HTTP status " + std::to_string(status);
    return response;
}

HttpResponse FakeHttpClient::Failure(int curlCode, std::string error) {
    HttpResponse response;
    response.curlCode = curlCode;
    response.error = std::move(error);
    return response;
}

HttpRequestHandle FakeHttpClient::Get(const std::string& url, const HttpRequestOptions& options, Callback callback) {
    return Start({{}, "GET", url, {}, {}, options}, std::move(callback));
}

HttpRequestHandle FakeHttpClient::Post(const std::string& url, std::string body, const std::string& contentType,
                                       const HttpRequestOptions& options, Callback callback) {
    return Start({{}, "POST", url, std::move(body), contentType, options}, std::move(callback));
}

HttpRequestHandle FakeHttpClient::Start(Request request, Callback callback) {
    request.handle = HttpRequestHandle{m_nextId++};
    // The URL is copied here because the request itself is moved into the log next.
    m_pending.push_back({request.handle.id, request.url, std::move(callback)});
    m_requests.push_back(std::move(request));
    return m_requests.back().handle;
}

bool FakeHttpClient::Cancel(HttpRequestHandle handle) {
    return std::erase_if(m_pending, [&](const Pending& p) { return p.id == handle.id; }) > 0;
}

std::optional<HttpResponse> FakeHttpClient::TakeResponseFor(const std::string& url) {
    // An entry without a URL never equals a string, so this finds exact matches only. If an
    // any-URL reply A is queued before B for "u", a request for "u" takes B and the next one takes
    // A. Each reply is used once, oldest first.
    auto exact = std::find_if(m_canned.begin(), m_canned.end(), [&](const Canned& c) { return c.url == url; });
    auto chosen = exact != m_canned.end()
                      ? exact
                      : std::find_if(m_canned.begin(), m_canned.end(), [](const Canned& c) { return !c.url; });
    if (chosen == m_canned.end()) return std::nullopt;
    HttpResponse response = std::move(chosen->response);
    m_canned.erase(chosen);
    return response;
}

void FakeHttpClient::Poll() {
    if (m_polling) return;
    m_polling = true;
    const std::shared_ptr<bool> alive = m_alive;

    std::vector<std::uint64_t> due;
    // A snapshot of ids, so requests started by callbacks wait for a later Poll.
    for (const Pending& p : m_pending) due.push_back(p.id);
    for (std::uint64_t id : due) {
        // Looked up again each time, since a callback may have grown or shrunk the vector and
        // invalidated iterators.
        auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.id == id; });
        if (it == m_pending.end()) continue;  // cancelled by an earlier callback
        std::optional<HttpResponse> response = TakeResponseFor(it->url);
        if (!response) continue;
        // Moved out before the erase, which destroys the entry, so the callback can freely change
        // m_pending while it runs.
        Callback callback = std::move(it->callback);
        m_pending.erase(it);
        if (!callback) continue;
        try {
            callback(*response);
        } catch (...) {
            if (*alive) m_polling = false;
            throw;
        }
        if (!*alive) return;
    }
    m_polling = false;
}

}  // namespace Engine
