/*
 * Checks the proxy through which the game asks for rewarded videos and sends analytics events. A
 * show is guarded by the IsUnderShowing flag, a short cooldown and a watchdog, and an event passes
 * through a list of filler functions before it is sent. Two clocks run apart here: Play moves the
 * ad network, while the proxy reads the fixture's own time value, which changes when a test
 * assigns it. The later tests follow an event over HTTP to a local collector and check how the
 * installer replaces the bindings of the inert proxy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/proxy/ZarvoAdsManagerProxy.h"
#include "ads/proxy/ZarvoAdsProxyInstaller.h"
#include "ads/core_proxy/CoreProxyInstaller.h"
#include "ads/core_proxy/FakeAdsManagerProxy.h"
#include "engine/prefs/MemoryPrefs.h"
#include "ads/analytics/ProductAnalyticsManager.h"
#include "ads/sdk/ProductAnalyticsSdk.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/LocalHttpServer.h"

#include <nlohmann/json.hpp>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Tests::AdsFixture;
using Zarvo::Ads::ZarvoAdsManagerProxy;
using Reason = ZarvoAdsManagerProxy::CantShowReason;

class ZarvoAdsManagerProxyTest : public AdsFixture {
protected:
    void BuildProxy() {
        Build();
        proxy.Inject(container);
        proxy.Initialize();
        // The lambda reads the member at the time of the call, so assigning it later moves the
        // proxy's cooldown and watchdog without playing any frames.
        proxy.SetRealtime([this] { return now; });
        // The source yields null, so a refused request has to reach its error callback without a
        // UI manager.
        proxy.SetUIManager([] { return nullptr; });
        Play(1.0f);  // a video loads
    }
    void Request(std::vector<std::string>& calls) {
        // The error callback takes no argument here, unlike the ad manager's, which receives an
        // AdError.
        proxy.TryShowRewardedVideo([&calls] { calls.push_back("closed"); }, [&calls] { calls.push_back("finished"); },
                                   [&calls] { calls.push_back("success"); }, [&calls] { calls.push_back("error"); },
                                   "double_coins");
    }

    ZarvoAdsManagerProxy proxy;
    double now = 100.0;
};

TEST_F(ZarvoAdsManagerProxyTest, ASecondRequestWhileOneShowsGetsItsErrorAndNothingElse) {
    BuildProxy();
    std::vector<std::string> first, second;
    Request(first);
    // The flag is set by the time the request returns, before the network has taken another step.
    // That is what stops a second request made in the same frame.
    EXPECT_TRUE(proxy.IsUnderShowing);
    Request(second);
    // The refusal is answered inside the call, with no time played, and the first request's
    // callbacks are not involved.
    EXPECT_EQ(second, std::vector<std::string>{"error"});
    EXPECT_FALSE(log.Contains("no UI manager"));
}

TEST_F(ZarvoAdsManagerProxyTest, ACompletedVideoCallsClosedThenSuccessAndOpensAHalfSecondCooldown) {
    BuildProxy();
    std::vector<std::string> calls;
    Request(calls);
    Play(3.5f);
    network->Close();
    Play(1.2f);  // a new video is loaded meanwhile
    EXPECT_EQ(calls, (std::vector<std::string>{"finished", "closed", "success"}));
    EXPECT_FALSE(proxy.IsUnderShowing);
    // Taken from the injected clock, which stayed at 100.0 while several seconds of network time
    // were played.
    EXPECT_DOUBLE_EQ(proxy.LastShowingTime, 100.0);
    // The cases below need a loaded video, otherwise the answer would be NotAvailable and the
    // cooldown could not be seen.
    ASSERT_TRUE(proxy.IsRewardedVideoAvailable());

    struct Case {
        double at;
        Reason reason;
    };
    // The wait must be longer than half a second: 100.5 - 100.0 is exactly 0.5 and is still
    // refused, while 100.51 passes.
    for (const Case& c : {Case{100.2, Reason::Timer}, Case{100.5, Reason::Timer}, Case{100.51, Reason::None}}) {
        now = c.at;
        EXPECT_EQ(proxy.GetCantShow(), c.reason) << "at " << c.at;
    }
}

TEST_F(ZarvoAdsManagerProxyTest, ASkippedVideoCallsClosedOnly) {
    BuildProxy();
    std::vector<std::string> calls;
    Request(calls);
    Play(1.0f);
    network->Close();
    Play(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(ZarvoAdsManagerProxyTest, WithNoVideoLoadedTheRequestFailsWithoutShowing) {
    // Set before the build, because the network starts loading a video during it.
    settings.rewardedFillRate = 0.0f;
    BuildProxy();
    std::vector<std::string> calls;
    Request(calls);
    EXPECT_EQ(calls, std::vector<std::string>{"error"});
    // A request that fails must leave the flag clear, or later requests would be refused as if a
    // video were showing.
    EXPECT_FALSE(proxy.IsUnderShowing);
    EXPECT_EQ(proxy.GetCantShow(), Reason::NotAvailable);
}

TEST_F(ZarvoAdsManagerProxyTest, AShowTheNetworkNeverAnswersEndsAtTheWatchdog) {
    BuildProxy();
    proxy.SetRewardedWatchdog(60.0f);
    std::vector<std::string> lost;
    Request(lost);  // the network is not stepped again: it never reports back
    // The show began at 100, so 159 is 59 s in and inside the 60 s limit. At 161 it is 61 s in and
    // the watchdog may end it.
    now = 159.0;
    std::vector<std::string> refused;
    Request(refused);
    EXPECT_EQ(refused, std::vector<std::string>{"error"}) << "still showing before the watchdog";
    now = 161.0;
    proxy.CheckWatchdog();
    EXPECT_FALSE(proxy.IsUnderShowing);
    EXPECT_TRUE(log.Contains("never reported back on"));
    // A late answer of the abandoned show does not end anything that came after it.
    network->Step(0.0f);
    // Set by hand to stand for a newer show. The closed notification still belongs to the
    // abandoned one and must not clear the flag.
    proxy.IsUnderShowing = true;
    network->events().rewardedVideoClosed.Invoke();
    EXPECT_TRUE(proxy.IsUnderShowing);
}

TEST_F(ZarvoAdsManagerProxyTest, SessionIdIsAddedToEveryEventAndOverwritesTheCallersOwn) {
    BuildProxy();
    Frames(1);
    // The caller's 99 is replaced by the session filler's 0. Static parameters in the dispatcher
    // work the other way round, where the event's own value wins.
    proxy.CustomEvent("game_start_level", Zarvo::CoreProxy::AnalyticsParameters{{"session_id", std::int64_t{99}}},
                      Zarvo::CoreProxy::AnalyticsType::Default);
    // With no parameters passed, the session id must still arrive, so a parameter map has to be
    // created on the way.
    proxy.CustomEvent("game_complete_load", std::nullopt, Zarvo::CoreProxy::AnalyticsType::Default);
    ASSERT_EQ(recorder->sent.size(), 2u);
    for (const auto& sent : recorder->sent) {
        EXPECT_EQ(std::get<std::int64_t>(sent.parameters.at("session_id")), 0) << sent.name << ": no tracker runs";
    }
}

TEST_F(ZarvoAdsManagerProxyTest, AFillerThatThrowsLosesTheEventButNotTheGame) {
    BuildProxy();
    Frames(1);
    proxy.ParametersFiller().push_back([](std::optional<Zarvo::CoreProxy::AnalyticsParameters>)
                                           -> std::optional<Zarvo::CoreProxy::AnalyticsParameters> {
        throw std::runtime_error("filler broke");
    });
    // The exception has to end inside CustomEvent, which logs its text, because the game calls
    // this without expecting a throw.
    EXPECT_NO_THROW(proxy.CustomEvent("x", std::nullopt, Zarvo::CoreProxy::AnalyticsType::Default));
    EXPECT_TRUE(log.Contains("filler broke"));
}

// What the game sends through the proxy reaches a collector on 127.0.0.1 with its default parameters.
TEST_F(ZarvoAdsManagerProxyTest, EventsReachTheCollectorWithTheDefaultParameters) {
    std::mutex mutex;
    std::vector<nlohmann::json> received;
    // Declared after the mutex and the list, so it is destroyed before them and its handler, which
    // uses both from a server thread, does not outlive them.
    Tests::LocalHttpServer server;
    server.server().Post("/collect", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        for (const auto& event : body["events"]) received.push_back(event);
        response.status = 200;
    });
    server.Start();
    http = std::make_unique<Engine::CurlHttpClient>();
    Zarvo::Ads::CollectorUploader::Settings collector;
    collector.url = server.Url("/collect");
    collector.sendInterval = 0.0f;
    // The service gets a plain pointer to the client, so the client is created first and must stay
    // alive as long as the service uses it.
    container.BindInstance(std::make_shared<Zarvo::Ads::ProductAnalyticsSdk>("", prefs, http.get(), collector));
    BuildProxy();
    Engine::GameObject& product = Create("Product");
    product.SetActive(false);
    product.AddComponent<Zarvo::Ads::ProductAnalyticsManager>().Inject(container);
    product.SetActive(true);
    Frames(1);
    // The game-core module's filler, as it adds it when it initialises.
    proxy.ParametersFiller().push_back([](std::optional<Zarvo::CoreProxy::AnalyticsParameters> p) {
        // An event sent without parameters can reach a filler as an empty optional, so the map is
        // made before anything is written to it.
        if (!p) p.emplace();
        (*p)["level_number"] = std::int64_t{2};
        return p;
    });
    proxy.CustomEvent("game_start_level", std::nullopt, Zarvo::CoreProxy::AnalyticsType::Default);
    const auto arrived = [&] {
        std::lock_guard lock(mutex);
        return !received.empty();
    };
    // At most 300 rounds with 5 ms of sleep, so about 1.5 s of waiting plus the work itself.
    // Frames lets the service send, Poll handles the transport, and the loop ends as soon as an
    // event has arrived.
    for (int i = 0; i < 300 && !arrived(); ++i) {
        Frames(1);
        http->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Held to the end of the test. The mutex is not recursive, so the arrival check above must not
    // be called after this.
    std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["event"], "game_start_level");
    EXPECT_EQ(received[0]["params"]["level_number"], 2);
    EXPECT_EQ(received[0]["params"]["session_id"], 0);
}

class ZarvoAdsProxyInstallerTest : public Tests::EngineFixture {};

TEST_F(ZarvoAdsProxyInstallerTest, ReplacesTheInertProxyForBothInterfacesWithOneObject) {
    Engine::DiContainer container("project");
    Engine::MemoryPrefs prefs;
    container.BindInstance<Engine::IPrefs>(prefs);
    Zarvo::CoreProxy::CoreProxyInstaller().InstallBindings(container);
    // Establishes the starting point: without the inert proxy bound first, the test would not show
    // a replacement.
    ASSERT_NE(dynamic_cast<Zarvo::CoreProxy::FakeAdsManagerProxy*>(container.Resolve<Zarvo::CoreProxy::IAdsProxy>().get()),
              nullptr);
    Zarvo::Ads::ZarvoAdsProxyInstaller installer;
    installer.InstallBindings(container);
    container.InitializeAll();

    auto ads = container.Resolve<Zarvo::CoreProxy::IAdsProxy>();
    auto analytics = container.Resolve<Zarvo::CoreProxy::IAnalyticsProxy>();
    auto* real = dynamic_cast<ZarvoAdsManagerProxy*>(ads.get());
    ASSERT_NE(real, nullptr);
    // The proxy has two interface bases, which may lie at different addresses within it. Casting
    // to the analytics interface first compares like with like.
    EXPECT_EQ(static_cast<Zarvo::CoreProxy::IAnalyticsProxy*>(real), analytics.get());
    EXPECT_FALSE(container.HasBinding<Zarvo::CoreProxy::FakeAdsManagerProxy>());
    // One object serves two interfaces, so initialising it once per interface would add the filler
    // twice.
    EXPECT_EQ(analytics->ParametersFiller().size(), 1u) << "its session filler, added once on initialisation";
    EXPECT_TRUE(container.HasBinding<Zarvo::Ads::LocalAdNetwork>());
}

}  // namespace
