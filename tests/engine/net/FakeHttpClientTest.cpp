/*
 * Exercises the fake HTTP client in two ways: driven by hand through Poll(), and wired to an
 * Application's frame loop. A test queues canned responses, issues requests and then polls;
 * callbacks run inside Poll(), not inside Get() or Post(). A request that finds no response stays
 * pending and can be answered by a later poll.
 */
#include "engine/net/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/FrameWiring.h"
#include "support/EngineFixture.h"

namespace {

using Engine::FakeHttpClient;
using Engine::HttpResponse;

// The plain response goes to "other" and the URL-bound one to "config", which leaves "late"
// pending.
TEST(FakeHttpClientTest, RepliesArriveAtPollInRequestOrderAndMatchByUrl) {
    FakeHttpClient client;
    client.QueueResponse(FakeHttpClient::Reply(200, "any"));
    client.QueueResponse("http://127.0.0.1/config", FakeHttpClient::Reply(404));

    std::vector<std::string> seen;
    auto note = [&](std::string label) {
        // The label is captured by value because the parameter is gone once note() returns, while
        // the callback runs later, in Poll().
        return [&seen, label](const HttpResponse& r) {
            seen.push_back(label + ":" + std::to_string(r.status) + ":" + r.body);
        };
    };
    client.Get("http://127.0.0.1/other", {}, note("other"));
    client.Get("http://127.0.0.1/config", {}, note("config"));
    client.Get("http://127.0.0.1/late", {}, note("late"));  // nothing left for it
    EXPECT_TRUE(seen.empty());

    client.Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"other:200:any", "config:404:"}));
    EXPECT_EQ(client.pendingCount(), 1u);

    // A response queued after the request was made still answers it at the next poll. Failure
    // carries status 0 and no body, hence "late:0:".
    client.QueueResponse(FakeHttpClient::Failure(28, "timed out"));
    client.Poll();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], "late:0:");
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(FakeHttpClientTest, ReplyAndFailureAreShapedLikeTheRealClient) {
    const HttpResponse created = FakeHttpClient::Reply(201, "made");
    EXPECT_TRUE(created.ok);
    EXPECT_EQ(created.error, "");
    const HttpResponse missing = FakeHttpClient::Reply(404, "nope");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.body, "nope");
    EXPECT_NE(missing.error.find("404"), std::string::npos);
    const HttpResponse refused = FakeHttpClient::Failure(7, "refused");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.curlCode, 7);
}

TEST(FakeHttpClientTest, RecordsRequestsAndHonoursCancel) {
    FakeHttpClient client;
    Engine::HttpRequestOptions options;
    options.headers = {{"X-Odd-Jobs", "1"}};
    int calls = 0;
    const auto post = client.Post("http://127.0.0.1/batch", "[1,2]", "application/json", options,
                                  [&](const HttpResponse&) { ++calls; });
    ASSERT_EQ(client.requests().size(), 1u);
    EXPECT_EQ(client.requests()[0].method, "POST");
    EXPECT_EQ(client.requests()[0].body, "[1,2]");
    EXPECT_EQ(client.requests()[0].contentType, "application/json");
    EXPECT_EQ(client.requests()[0].options.headers, options.headers);
    EXPECT_EQ(client.requests()[0].handle, post);

    EXPECT_TRUE(client.Cancel(post));
    // The first Cancel() removed the request, so the same handle no longer matches anything.
    EXPECT_FALSE(client.Cancel(post));
    client.QueueResponse(FakeHttpClient::Reply(200));
    client.Poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.queuedResponses(), 1u);  // the cancelled request did not use it up
}

class HttpFramePollTest : public Tests::EngineFixture {};

TEST_F(HttpFramePollTest, AWiredClientIsPolledEveryFrameBeforeUpdateUntilItsHandleGoes) {
    auto client = std::make_unique<FakeHttpClient>();
    Engine::Subscription poll = Engine::WireToFrame(*app, *client);

    // Starts at -1 so that a later 0 proves the callback ran and read the counter before its first
    // Update.
    int updatesBefore = -1;
    int calls = 0;
    struct Counter : Engine::Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    auto& counter = Create("Counter").AddComponent<Counter>();
    client->QueueResponse(FakeHttpClient::Reply(200, "ok"));
    client->Get("http://127.0.0.1/a", {}, [&](const HttpResponse&) {
        ++calls;
        updatesBefore = counter.updates;
    });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(updatesBefore, 0);  // delivered before that frame's Update

    poll.Dispose();
    // With the subscription disposed, two frames pass without a poll, so request and reply both
    // stay queued until the client is wired again.
    client->QueueResponse(FakeHttpClient::Reply(200));
    client->Get("http://127.0.0.1/b", {}, [&](const HttpResponse&) { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);

    poll = Engine::WireToFrame(*app, *client);
    Frames(1);
    EXPECT_EQ(calls, 2);  // wired again, the waiting reply arrives
}

}  // namespace
