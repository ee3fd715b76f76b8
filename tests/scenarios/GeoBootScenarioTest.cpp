#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "boot/LoadingController.h"
#include "engine/net/CurlHttpClient.h"
#include "services/geo/IpApiService.h"
#include "services/geo/NetworkSettings.h"
#include "support/ShippedGameFixture.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace Tests::GeoBootScenario {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Zarvo::Meta::Geo::IpApiService;

// The shipped boot with its geo-IP waiter pointed at a server on 127.0.0.1 through the engine's real
// HTTP client, at the shipped time-outs (3 s to connect, 5 s in all).
class GeoBootScenarioTest : public ShippedGameFixture {
protected:
    void TearDown() override {
        if (server) server->Release();
        ShippedGameFixture::TearDown();  // the client goes with the engine, before the server
        server.reset();
        IpApiService::Reset();
    }

    // Boots against `endpoint`; the wall-clock time until the boot completed. Frames are paced at their
    // own 1/60 s, so the game's clock (which the boot's own time-out reads) keeps up with the network's.
    std::chrono::milliseconds Boot(const std::string& endpoint) {
        StartServices({}, ODDJOBS_CONTENT_DIR, [&](Game::GameServices& game) {
            game.UseHttpClient(systems->http());
            Zarvo::Meta::Geo::NetworkOverrides overrides;
            overrides.lookupEndpoint = endpoint;
            game.UseNetworkOverrides(overrides);
        });
        const auto start = Clock::now();
        EXPECT_TRUE(FramesUntil([&] {
            std::this_thread::sleep_for(16ms);
            Game::LoadingController* boot = Game::LoadingController::Instance();
            return (boot && boot->IsLoadingComplete()) || Clock::now() - start > 15s;
        }, 100000));
        Game::LoadingController* boot = Game::LoadingController::Instance();
        EXPECT_TRUE(boot && boot->IsLoadingComplete()) << LogText();
        EXPECT_FALSE(boot && boot->IsTimedOut()) << "the boot's own 30 s limit never comes into it";
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }

    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(GeoBootScenarioTest, AGoodAnswerIsKnownWhenTheBootCompletes) {
    server = std::make_unique<LocalHttpServer>();
    server->server().Get("/json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"country": "France", "cc": "FR"})", "application/json");
    });
    server->Start();
    Boot(server->Url("/json"));
    EXPECT_TRUE(IpApiService::geoData().IsInited);
    EXPECT_TRUE(IpApiService::geoData().InEu);
}

TEST_F(GeoBootScenarioTest, AnAnswerThatNeverComesHoldsTheBootOnlyForTheLookupsTimeOut) {
    server = std::make_unique<LocalHttpServer>();
    server->server().Get("/json", [this](const httplib::Request&, httplib::Response&) { server->Hold(10s); });
    server->Start();
    const auto took = Boot(server->Url("/json"));
    EXPECT_GE(took.count(), 4500) << "the boot waited for the lookup";
    EXPECT_LT(took.count(), 9000) << "and no longer than its 5 s";
    EXPECT_FALSE(IpApiService::geoData().IsInited);
}

TEST_F(GeoBootScenarioTest, OfflineBootsWithoutAsking) {
    server = std::make_unique<LocalHttpServer>();
    int hits = 0;
    server->server().Get("/json", [&hits](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(R"({"cc": "DE"})", "application/json");
    });
    server->Start();
    StartServices({}, ODDJOBS_CONTENT_DIR, [&](Game::GameServices& game) {
        game.UseHttpClient(systems->http());
        Zarvo::Meta::Geo::NetworkOverrides overrides;
        overrides.lookupEndpoint = server->Url("/json");
        overrides.offline = true;
        game.UseNetworkOverrides(overrides);
    });
    WaitForGameScene();
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(IpApiService::HasInternet());
}

}  // namespace
}  // namespace Tests::GeoBootScenario
