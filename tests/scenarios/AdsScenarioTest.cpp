/*
 * Plays the shipped game headless with ads switched on, and checks when interstitials open, how
 * they close and what the analytics journals hold afterwards. The fixture rebuilds the application
 * and engine systems around a data folder; each test then starts the game and resolves the ad
 * network from the project container. One test lets the bot play five levels while a subscription
 * records the openings, the other enqueues pointer events itself and watches the input state
 * around an ad. The ad manager's static state is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/AdManager.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "ads/sdk/TestAdScreen.h"
#include "app/GameServices.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/WorldSearch.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/runtime/EngineSystems.h"
#include "game_flow/DataModel.h"
#include "support/ShippedGameFixture.h"

namespace Tests::AdsScenario {
namespace {

// The shipped game with its ads module, played by the bot, with the data folder the game would have
// (the analytics journals go there).
class AdsScenarioTest : public ShippedGameFixture {
protected:
    // The base constructor has already run, so its engine is dropped first, the systems before the
    // application they are built on. The raw headless pointer is taken before the platform moves
    // into the new application, which owns it from then on.
    AdsScenarioTest() {
        systems.reset();
        app.reset();
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        headless = platform.get();
        Engine::ApplicationOptions options;
        options.dataDir = data.path().string();
        app = std::make_unique<Engine::Application>(std::move(platform), options);
        systems = std::make_unique<Engine::EngineSystems>(*app, Engine::EngineSystems::Options{true});
        Zarvo::Ads::AdManager::ResetStatics();
        showAds = true;
    }
    void TearDown() override {
        // The bot was built on the application and the project container, so it goes before the
        // base teardown.
        bot.reset();
        ShippedGameFixture::TearDown();
        Zarvo::Ads::AdManager::ResetStatics();
    }

    // Reads one JSON value per line. A journal that does not exist gives an empty list, while a
    // line that is not valid JSON makes parse throw.
    std::vector<nlohmann::json> Journal(const std::string& service) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(data.path() / "analytics" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::unique_ptr<Game::AutoplayBot> bot;
};

TEST_F(AdsScenarioTest, InterstitialsArePacedAndTheBotClosesEachOneByTouch) {
    StartServices({});
    ASSERT_FALSE(HasFatalFailure());
    auto network = services->project().container().Resolve<Zarvo::Ads::LocalAdNetwork>();
    std::vector<double> opened;  // game time when each interstitial opened
    std::vector<int> openedAtLevel;
    // The callback writes to both vectors by reference; they are declared before the subscription
    // and so outlive it.
    Engine::Subscription watch = network->events().interstitialOpened.Subscribe([&] {
        opened.push_back(Engine::Time::time());
        openedAtLevel.push_back(progress->Data().CurrentLevelNumber);
    });
    Game::AutoplayBot::Options options;
    options.levels = 5;
    bot = std::make_unique<Game::AutoplayBot>(*app, services->project().container(), options);
    // The limit is 36000 frames, ten minutes at 60 frames a second.
    bot->Play(60 * 600);
    ASSERT_TRUE(bot->finished()) << LogText();
    EXPECT_TRUE(bot->report().Passed()) << bot->report().Summary();

    ASSERT_GE(opened.size(), 1u) << "five levels are more than one interstitial timeout of play";
    for (int level : openedAtLevel) EXPECT_GT(level, 1) << "no interstitial in the first level";
    for (std::size_t i = 1; i < opened.size(); ++i) {
        // The slack of 0.05 s is three frames at 60 a second: openings at 40.00 and 69.96 pass,
        // 40.00 and 69.90 do not.
        EXPECT_GE(opened[i] - opened[i - 1], 30.0 - 0.05) << "interstitial " << i << " came too soon";
    }
    const std::string count = std::to_string(opened.size());
    // With two openings the log must hold "2 test ads shown, 2 closed by touch".
    EXPECT_TRUE(log.Contains(count + " test ads shown, " + count + " closed by touch")) << LogText();
    EXPECT_FALSE(app->paused()) << "the game runs again after the last ad";

    // Every ordinary game event reached the services with both default parameters.
    const std::vector<nlohmann::json> events = Journal("product_analytics");
    int starts = 0, shows = 0;
    for (const nlohmann::json& event : events) {
        if (event["event"] == "game_start_level") {
            ++starts;
            EXPECT_TRUE(event["params"].contains("level_number")) << event.dump();
            EXPECT_EQ(event["params"]["session_id"], 1) << event.dump();
        }
        if (event["event"] == "ad_interstitial_show") ++shows;
    }
    EXPECT_GE(starts, 5);
    EXPECT_EQ(shows, static_cast<int>(opened.size()));
    const std::vector<nlohmann::json> attribution = Journal("attribution");
    ASSERT_FALSE(attribution.empty());
    EXPECT_EQ(attribution.front()["event"], "sessions_start_1");
}

TEST_F(AdsScenarioTest, InputUnderAShownAdDoesNotReachTheGameAndAHeldPressIsLifted) {
    StartGame();
    ASSERT_FALSE(HasFatalFailure());
    auto* screen = Game::FindInWorld<Zarvo::Ads::TestAdScreen>(app->world());
    ASSERT_NE(screen, nullptr);
    auto network = services->project().container().Resolve<Zarvo::Ads::LocalAdNetwork>();
    ASSERT_TRUE(FramesUntil([&] { return network->IsInterstitialReady(); }, 600));

    headless->Enqueue(Engine::InputEvent::PointerDown({540.0f, 700.0f}));
    Frames(2);
    // The press has to register before the ad opens; otherwise the later check that no pointer is
    // pressed would prove nothing.
    ASSERT_TRUE(app->input().anyPointerPressed());
    network->ShowInterstitial("test");
    ASSERT_TRUE(FramesUntil([&] { return screen->showing() && app->paused(); }, 10));
    Frames(2);
    EXPECT_FALSE(app->input().anyPointerPressed()) << "the press held when the ad opened was lifted";
    headless->Enqueue(Engine::InputEvent::PointerDown({540.0f, 900.0f}));
    Frames(2);
    EXPECT_FALSE(app->input().anyPointerPressed()) << "a press on the ad never reaches the game";
}

}  // namespace
}  // namespace Tests::AdsScenario
