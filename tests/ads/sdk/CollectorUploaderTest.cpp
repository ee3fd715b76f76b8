/*
 * Checks an uploader that queues event texts, posts them in batches and keeps them through
 * refusals, closed ports and a restart by way of the preferences. The collector is a real HTTP
 * server on the local machine whose handler runs on a server thread, so its records are guarded by
 * a mutex. The test thread steps the uploader and polls the client in turn until a condition
 * holds. Simulated time drives the back-off, while short real sleeps give the server time to
 * answer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/sdk/CollectorUploader.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/net/LocalHttpServer.h"

namespace {

using Zarvo::Ads::CollectorUploader;

// A collector on 127.0.0.1 that keeps every batch it accepted, and can be switched down (500).
class Collector {
public:
    Collector() {
        server.server().Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // Recorded before the check for being down, so the keys count the attempts, refused
            // ones included, while the names hold events from accepted batches.
            keys.push_back(request.get_header_value("X-Api-Key"));
            if (down) {
                response.status = 500;
                return;
            }
            // With exceptions turned off, a malformed body yields a discarded value. That is not
            // an object, so no names are added.
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_object() && body.contains("events")) {
                for (const auto& event : body["events"]) names.push_back(event.value("event", std::string("?")));
            }
            response.status = 200;
            response.set_content("{}", "application/json");
        });
        server.Start();
    }
    // Returns a copy made under the lock, so a test can go through it while the handler adds more.
    std::vector<std::string> Names() {
        std::lock_guard lock(mutex);
        return names;
    }
    std::vector<std::string> Keys() {
        std::lock_guard lock(mutex);
        return keys;
    }

    Tests::LocalHttpServer server;
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::string> keys;
    // Atomic because the test thread switches it without taking the mutex while the handler reads
    // it on a server thread.
    std::atomic<bool> down{false};
};

// For 2 the text is {"event":"e2","params":{"i":2}}, so the number in the name shows order and
// loss at the collector.
std::string Event(int i) { return nlohmann::json{{"event", "e" + std::to_string(i)}, {"params", {{"i", i}}}}.dump(); }

// Small limits keep the cases short: three events to a batch, ten in the queue, and a back-off
// from 1 s to 4 s. With a send interval of zero, the back-off is the wait that matters.
CollectorUploader::Settings SettingsFor(Collector& collector) {
    CollectorUploader::Settings settings;
    settings.url = collector.server.Url("/collect");
    settings.apiKey = "test-key-123";
    settings.batchSize = 3;
    settings.queueLimit = 10;
    settings.sendInterval = 0.0f;
    settings.retryMin = 1.0f;
    settings.retryMax = 4.0f;
    return settings;
}

// Steps the uploader on a simulated clock, polling the transport, until `done` or the step limit.
template <class Done>
bool RunUntil(CollectorUploader& uploader, Engine::IHttpClient& http, Done done, int steps = 400, float dt = 0.05f) {
    // By default 400 steps of 0.05 s make 20 s for the uploader, while the 2 ms sleeps add up to
    // about 0.8 s of real time for the server.
    for (int i = 0; i < steps; ++i) {
        uploader.Step(dt);
        http.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The last sleep comes after the last check in the loop, so an answer that arrived during it
    // is still seen here.
    return done();
}

TEST(CollectorUploaderTest, BatchesReachTheCollectorInOrderWithTheKeyInTheHeader) {
    Collector collector;
    Engine::MemoryPrefs prefs;
    Engine::CurlHttpClient http;
    CollectorUploader uploader(SettingsFor(collector), prefs, http);
    for (int i = 0; i < 7; ++i) uploader.Enqueue(Event(i));
    ASSERT_TRUE(RunUntil(uploader, http, [&] { return uploader.queued() == 0; }));
    EXPECT_EQ(collector.Names(), (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4", "e5", "e6"}));
    EXPECT_EQ(collector.Keys().size(), 3u) << "7 events in batches of 3";
    for (const std::string& key : collector.Keys()) EXPECT_EQ(key, "test-key-123");
    EXPECT_EQ(uploader.sent(), 7);
}

TEST(CollectorUploaderTest, WhileTheCollectorIsDownEventsWaitAndGoOutWithBackOffOnceItIsBack) {
    Collector collector;
    collector.down = true;
    Engine::MemoryPrefs prefs;
    Engine::CurlHttpClient http;
    CollectorUploader uploader(SettingsFor(collector), prefs, http);
    for (int i = 0; i < 4; ++i) uploader.Enqueue(Event(i));
    // Counts requests at the collector, so three refused attempts have been made when this
    // returns.
    ASSERT_TRUE(RunUntil(uploader, http, [&] { return collector.Keys().size() >= 3; }, 400));
    EXPECT_EQ(uploader.queued(), 4u) << "a refused batch stays queued";
    EXPECT_TRUE(collector.Names().empty());
    // The waits go 1, 2, 4. The collector may have counted the third request before the uploader
    // has seen its answer, so both 2 and 4 are possible here.
    EXPECT_GE(uploader.backoff(), 2.0f) << "the wait doubles after each failure";
    EXPECT_LE(uploader.backoff(), 4.0f) << "up to its limit";
    collector.down = false;
    ASSERT_TRUE(RunUntil(uploader, http, [&] { return uploader.queued() == 0; }, 400));
    // The first three events were posted several times while refused, yet appear once and in
    // order, since a refused batch records no names.
    EXPECT_EQ(collector.Names(), (std::vector<std::string>{"e0", "e1", "e2", "e3"}));
}

TEST(CollectorUploaderTest, WhatIsQueuedSurvivesTheProcessAndTheBoundDropsTheOldestCountingThem) {
    Collector collector;
    collector.down = true;
    Engine::MemoryPrefs prefs;  // stands for the stored preferences across the "restart"
    {
        Engine::CurlHttpClient http;
        CollectorUploader uploader(SettingsFor(collector), prefs, http);
        // 13 events into a queue of 10 push out e0, e1 and e2. The uploader is not stepped in this
        // block, so e3 to e12 remain for the next one.
        for (int i = 0; i < 13; ++i) uploader.Enqueue(Event(i));
        EXPECT_EQ(uploader.queued(), 10u);
        EXPECT_EQ(uploader.dropped(), 3);
    }  // killed with its queue undelivered
    collector.down = false;
    Engine::CurlHttpClient http;
    CollectorUploader restarted(SettingsFor(collector), prefs, http);
    EXPECT_EQ(restarted.queued(), 10u);
    // The number of dropped events comes back from the preferences along with the queue, as this
    // uploader has dropped nothing itself.
    EXPECT_EQ(restarted.dropped(), 3);
    ASSERT_TRUE(RunUntil(restarted, http, [&] { return restarted.queued() == 0; }));
    const std::vector<std::string> names = collector.Names();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "e3") << "the three oldest were dropped";
    EXPECT_EQ(names.back(), "e12");
}

TEST(CollectorUploaderTest, AClosedPortCountsAsDownAndNothingIsLost) {
    Engine::MemoryPrefs prefs;
    Engine::CurlHttpClient http;
    CollectorUploader::Settings settings;
    {
        Collector gone;  // take a port, then close it
        // The settings keep the address after the collector is gone, so requests go to a port
        // where nothing listens any more.
        settings = SettingsFor(gone);
    }
    settings.retryMin = 0.1f;
    CollectorUploader uploader(settings, prefs, http);
    uploader.Enqueue(Event(1));
    // A back-off above zero is the sign that the first failed attempt has been noticed.
    ASSERT_TRUE(RunUntil(uploader, http, [&] { return uploader.backoff() > 0.0f; }));
    EXPECT_EQ(uploader.queued(), 1u);
}

}  // namespace
