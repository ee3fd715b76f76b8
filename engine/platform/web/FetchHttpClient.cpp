#include "engine/platform/web/FetchHttpClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

namespace Engine {

// One transfer in the browser. It outlives a cancel or the client itself: the browser still calls
// back, and then it only closes the fetch and goes.
struct FetchHttpClient::Flight {
    std::uint64_t id = 0;
    FetchHttpClient* client = nullptr;  // null once the request was cancelled or the client is gone
    std::string body;                   // the POST body the browser reads from
    std::vector<std::string> headerText;
    std::vector<const char*> headers;   // name, value, ..., null
    double startedMs = 0.0;
    int timeoutMs = 0;
};

namespace {

void OnFetchDone(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<FetchHttpClient::Flight*>(fetch->userData);
    if (flight->client) {
        HttpResponse response;
        response.status = fetch->status;
        response.body.assign(fetch->data ? fetch->data : "", static_cast<std::size_t>(fetch->numBytes));
        if (fetch->status == 0) {
            const bool timedOut = emscripten_get_now() - flight->startedMs >= flight->timeoutMs;
            response.curlCode = timedOut ? 28 : 7;
            response.error = timedOut ? "timed out after " + std::to_string(flight->timeoutMs) + " ms"
                                      : std::string("no answer (refused, unreachable or blocked by the browser)");
            // The browser says nothing more (its status text here is a placeholder, not the server's).
        } else {
            response.ok = fetch->status >= 200 && fetch->status < 300;
            if (!response.ok) response.error = "HTTP status " + std::to_string(fetch->status);
        }
        flight->client->Finished(flight->id, std::move(response));
    }
    emscripten_fetch_close(fetch);
    delete flight;
}

}  // namespace

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
    for (auto& [id, flight] : m_flights) flight->client = nullptr;
    if (m_alive) *m_alive = false;
}

HttpRequestHandle FetchHttpClient::Get(const std::string& url, const HttpRequestOptions& options, Callback callback) {
    return Start("GET", url, {}, {}, options, std::move(callback));
}

HttpRequestHandle FetchHttpClient::Post(const std::string& url, std::string body, const std::string& contentType,
                                        const HttpRequestOptions& options, Callback callback) {
    return Start("POST", url, std::move(body), contentType.empty() ? "application/x-www-form-urlencoded" : contentType,
                 options, std::move(callback));
}

HttpRequestHandle FetchHttpClient::Start(const char* method, const std::string& url, std::string body,
                                         const std::string& contentType, const HttpRequestOptions& options,
                                         Callback callback) {
    const std::uint64_t id = m_nextId++;
    m_callbacks.emplace(id, std::move(callback));
    // Bad options fail like a bad URL does on the desktop: answered at the next Poll, never from here.
    std::string refused;
    if (url.empty()) refused = "the URL is empty";
    if (options.connectTimeoutMs <= 0 || options.totalTimeoutMs <= 0) refused = "the time-outs must be > 0 ms";
    for (const auto& [name, value] : options.headers) {
        if (name.empty() || name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
            refused = "the header '" + name + "' is malformed";
        }
    }
    if (!refused.empty()) {
        HttpResponse response;
        response.curlCode = 3;  // the desktop client's "URL malformed"
        response.error = refused;
        m_done.emplace(id, std::move(response));
        return {id};
    }

    auto* flight = new Flight;
    flight->id = id;
    flight->client = this;
    flight->body = std::move(body);
    flight->timeoutMs = options.totalTimeoutMs;
    for (const auto& [name, value] : options.headers) {
        flight->headerText.push_back(name);
        flight->headerText.push_back(value);
    }
    if (std::strcmp(method, "POST") == 0) {
        flight->headerText.push_back("Content-Type");
        flight->headerText.push_back(contentType);
    }
    for (const std::string& text : flight->headerText) flight->headers.push_back(text.c_str());
    flight->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.totalTimeoutMs);
    attr.requestHeaders = flight->headers.data();
    attr.userData = flight;
    attr.onsuccess = OnFetchDone;
    attr.onerror = OnFetchDone;
    if (!flight->body.empty()) {
        attr.requestData = flight->body.data();
        attr.requestDataSize = flight->body.size();
    }
    flight->startedMs = emscripten_get_now();
    m_flights.emplace(id, flight);
    emscripten_fetch(&attr, url.c_str());
    return {id};
}

void FetchHttpClient::Finished(std::uint64_t id, HttpResponse response) {
    m_flights.erase(id);
    if (m_callbacks.count(id)) m_done.emplace(id, std::move(response));
}

bool FetchHttpClient::Cancel(HttpRequestHandle handle) {
    const auto callback = m_callbacks.find(handle.id);
    if (callback == m_callbacks.end()) return false;
    m_callbacks.erase(callback);
    if (const auto flight = m_flights.find(handle.id); flight != m_flights.end()) {
        flight->second->client = nullptr;  // the browser finishes it; nobody hears
        m_flights.erase(flight);
    }
    return true;
}

void FetchHttpClient::Poll() {
    if (m_polling) return;
    m_polling = true;
    bool alive = true;
    m_alive = &alive;
    // Only what finished before this Poll began; a request a callback starts is answered later.
    std::map<std::uint64_t, HttpResponse> ready;
    ready.swap(m_done);
    for (auto& [id, response] : ready) {
        const auto found = m_callbacks.find(id);
        if (found == m_callbacks.end()) continue;  // cancelled meanwhile
        Callback callback = std::move(found->second);
        m_callbacks.erase(found);
        if (callback) callback(response);
        if (!alive) return;  // the client was destroyed by the callback
    }
    m_alive = nullptr;
    m_polling = false;
}

}  // namespace Engine
