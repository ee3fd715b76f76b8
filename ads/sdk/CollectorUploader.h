#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/net/HttpTypes.h"

namespace Engine {
class IHttpClient;
class IPrefs;
}  // namespace Engine

namespace Zarvo::Ads {

// Sends product-analytics events to a collector in batches, by HTTP POST of
//   {"events":[<event line>, ...]}
// with the API key in a request header. Events wait in a queue kept in the preferences, so nothing
// queued is lost when the process dies; a batch leaves the queue only once the collector answered 2xx.
// While the collector is down the uploader retries with a doubling back-off; the queue is bounded, and
// when it is full the oldest event is dropped and counted (the count is kept with the queue).
//
// The API key is sent, never logged or written anywhere else.
class CollectorUploader {
public:
    struct Settings {
        std::string url;  // empty: nothing is sent and nothing is queued
        std::string apiKey;
        std::string apiKeyHeader = "X-Api-Key";
        std::size_t batchSize = 20;
        std::size_t queueLimit = 500;
        float sendInterval = 2.0f;  // seconds between batches while events wait
        float retryMin = 1.0f;      // first back-off after a failure, doubling up to retryMax
        float retryMax = 60.0f;
        int connectTimeoutMs = 3000;
        int totalTimeoutMs = 10000;
    };

    // Where the queue is kept.
    static constexpr const char* kQueueKey = "ProductAnalyticsQueue";

    // `prefs` and `http` must outlive the uploader. Reads the queue a previous run left.
    CollectorUploader(Settings settings, Engine::IPrefs& prefs, Engine::IHttpClient& http);
    ~CollectorUploader();
    CollectorUploader(const CollectorUploader&) = delete;
    CollectorUploader& operator=(const CollectorUploader&) = delete;

    bool enabled() const { return !m_settings.url.empty(); }

    // `eventJson` is one JSON object. Persisted before it returns.
    void Enqueue(const std::string& eventJson);

    // Sends a batch when one is due and none is in flight. `realSeconds` since the last call.
    void Step(float realSeconds);

    std::size_t queued() const { return m_queue.size(); }
    std::int64_t dropped() const { return m_dropped; }
    std::int64_t sent() const { return m_sent; }
    bool inFlight() const { return m_inFlight.IsValid(); }
    float backoff() const { return m_backoff; }

private:
    void Load();
    void Persist();
    void Send();
    void OnAnswer(std::size_t batch, const Engine::HttpResponse& response);

    Settings m_settings;
    Engine::IPrefs& m_prefs;
    Engine::IHttpClient& m_http;
    std::deque<std::string> m_queue;
    std::int64_t m_dropped = 0;
    std::int64_t m_sent = 0;
    // Events of the batch in flight that were dropped from the queue's front meanwhile, so its answer
    // removes only what is left of it.
    std::size_t m_droppedFromBatch = 0;
    Engine::HttpRequestHandle m_inFlight;
    float m_wait = 0.0f;
    float m_backoff = 0.0f;
    bool m_warnedDown = false;
};

}  // namespace Zarvo::Ads
