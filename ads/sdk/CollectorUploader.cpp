/*
 * Moves events from a persisted queue to the collector, one request at a time. Enqueue appends and
 * saves; Step counts down m_wait and calls Send, which copies events from the front without
 * removing them. OnAnswer removes them on success or sets a longer wait on failure, so a failed
 * batch is sent again from the same front.
 */
#include "ads/sdk/CollectorUploader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/net/IHttpClient.h"
#include "engine/prefs/IPrefs.h"

namespace Zarvo::Ads {

CollectorUploader::CollectorUploader(Settings settings, Engine::IPrefs& prefs, Engine::IHttpClient& http)
    : m_settings(std::move(settings)), m_prefs(prefs), m_http(http) {
    // A batch size of 0 would post empty batches without end, and a queue limit of 0 would drop
    // each event as it arrives.
    m_settings.batchSize = std::max<std::size_t>(1, m_settings.batchSize);
    m_settings.queueLimit = std::max<std::size_t>(1, m_settings.queueLimit);
    Load();
}

CollectorUploader::~CollectorUploader() {
    // The answer callback captures this, so a pending request must not outlive the uploader.
    if (m_inFlight.IsValid()) m_http.Cancel(m_inFlight);
}

void CollectorUploader::Load() {
    const std::string text = m_prefs.GetString(kQueueKey);
    if (text.empty()) return;
    nlohmann::json stored;
    try {
        stored = Engine::JsonText::Parse(text);
    } catch (const nlohmann::json::exception&) {
        // Text that does not parse becomes null and is turned away by the same shape check as JSON
        // of the wrong form.
        stored = nullptr;
    }
    if (!stored.is_object() || !stored.contains("events") || !stored["events"].is_array()) {
        Engine::Log::Warning(std::string("analytics: the stored collector queue '") + kQueueKey +
                             "' is unreadable; starting with an empty queue");
        return;
    }
    for (const nlohmann::json& event : stored["events"]) {
        if (event.is_object()) m_queue.push_back(event.dump());
    }
    if (stored.contains("dropped") && stored["dropped"].is_number_integer()) m_dropped = stored["dropped"].get<std::int64_t>();
    // The limit may be lower than when the queue was saved: 500 stored events under a limit of 100
    // lose the oldest 400. They add to the restored count, so that is read first.
    while (m_queue.size() > m_settings.queueLimit) {
        m_queue.pop_front();
        ++m_dropped;
    }
}

void CollectorUploader::Persist() {
    // The queued events are JSON text already (Enqueue and Load check it), so they are joined, not re-parsed.
    std::string stored = "{\"events\":[";
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        if (i) stored += ',';
        stored += m_queue[i];
    }
    stored += "],\"dropped\":" + std::to_string(m_dropped) + "}";
    m_prefs.SetString(kQueueKey, stored);
}

void CollectorUploader::Enqueue(const std::string& eventJson) {
    if (!enabled()) return;
    // One malformed event would spoil the joined text and make the whole stored queue unreadable
    // to Load.
    if (!nlohmann::json::accept(eventJson)) return;
    m_queue.push_back(eventJson);
    while (m_queue.size() > m_settings.queueLimit) {
        m_queue.pop_front();
        ++m_dropped;
        // The batch in flight sits at the queue's front, so events dropped now come out of it
        // first.
        if (m_inFlight.IsValid()) ++m_droppedFromBatch;
    }
    Persist();
}

void CollectorUploader::Step(float realSeconds) {
    // The wait runs down only while events are queued and no request is pending.
    if (!enabled() || m_inFlight.IsValid() || m_queue.empty()) return;
    m_wait -= realSeconds;
    if (m_wait > 0.0f) return;
    Send();
}

void CollectorUploader::Send() {
    const std::size_t batch = std::min(m_settings.batchSize, m_queue.size());
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < batch; ++i) {
        if (i) body += ',';
        body += m_queue[i];
    }
    body += "]}";
    Engine::HttpRequestOptions options;
    options.connectTimeoutMs = m_settings.connectTimeoutMs;
    options.totalTimeoutMs = m_settings.totalTimeoutMs;
    if (!m_settings.apiKey.empty()) options.headers.emplace_back(m_settings.apiKeyHeader, m_settings.apiKey);
    // Counts drops for this batch alone, so it restarts before the request goes out.
    m_droppedFromBatch = 0;
    m_inFlight = m_http.Post(m_settings.url, std::move(body), "application/json", options,
                             [this, batch](const Engine::HttpResponse& response) { OnAnswer(batch, response); });
}

void CollectorUploader::OnAnswer(std::size_t batch, const Engine::HttpResponse& response) {
    m_inFlight = {};
    if (response.ok) {
        // With a batch of 20 and 3 of its events dropped meanwhile, 17 are removed. If 25 were
        // dropped, the whole batch is already gone and newer events must stay, hence 0.
        const std::size_t done = batch > m_droppedFromBatch ? batch - m_droppedFromBatch : 0;
        for (std::size_t i = 0; i < done && !m_queue.empty(); ++i) m_queue.pop_front();
        m_sent += static_cast<std::int64_t>(done);
        Persist();
        if (m_warnedDown) Engine::Log::Info("analytics: the collector answers again; sending the queued events");
        m_warnedDown = false;
        m_backoff = 0.0f;
        // A full batch still waiting goes out on the next Step; a smaller remainder waits for
        // sendInterval to gather more.
        m_wait = m_queue.size() >= m_settings.batchSize ? 0.0f : m_settings.sendInterval;
        return;
    }
    // With a minimum of 1 and a maximum of 60 the waits are 1, 2, 4, 8, 16, 32 and then 60
    // seconds, until a success resets the back-off.
    m_backoff = m_backoff <= 0.0f ? m_settings.retryMin : std::min(m_backoff * 2.0f, m_settings.retryMax);
    m_wait = m_backoff;
    if (!m_warnedDown) {
        // The URL may carry credentials in its query; the status and the transport error are enough.
        Engine::Log::Warning("analytics: the collector did not take a batch (" +
                             (response.status ? "status " + std::to_string(response.status) : response.error) +
                             "); " + std::to_string(m_queue.size()) + " events kept, retrying with back-off");
        m_warnedDown = true;
    }
}

}  // namespace Zarvo::Ads
