/*
 * Runs the ad manager against a simulated ad network and checks the callbacks, analytics events,
 * reloads and interstitial pacing that result. A test first changes settings, data or preferences,
 * then calls Build, then moves simulated time on with Play, given in seconds. Some tests show and
 * close ads through the network, while others invoke the network's events directly to force an
 * order or a failure that it would not produce by itself. InterstitialTimer is static, so tests
 * set it through the class to step past the cooldown or to make a reset visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"

namespace {

using Tests::AdsFixture;
using Zarvo::Ads::AdManager;
using Zarvo::Ads::LocalAdNetwork;

class AdManagerTest : public AdsFixture {
protected:
    // Shows a rewarded video and records the order the callbacks run in.
    void ShowRewarded(std::vector<std::string>& calls) {
        // The callbacks keep a reference to the vector, so it must outlive the show.
        manager->ShowRewardedVideo([&calls] { calls.push_back("closed"); }, [&calls] { calls.push_back("finished"); },
                                   [&calls] { calls.push_back("success"); },
                                   [&calls](const Zarvo::Ads::AdError&) { calls.push_back("error"); }, "double_coins");
    }
};

TEST_F(AdManagerTest, StartUpInitialisesEveryUnitWithTheAppKeyAndLoadsAnInterstitial) {
    Build();
    Frames(1);
    EXPECT_EQ(manager->YOUR_APP_KEY(), "1f7c93ab");
    EXPECT_TRUE(network->initialised(LocalAdNetwork::AdUnit::RewardedVideo));
    EXPECT_TRUE(network->initialised(LocalAdNetwork::AdUnit::Interstitial));
    EXPECT_TRUE(network->initialised(LocalAdNetwork::AdUnit::Banner));
    EXPECT_TRUE(network->adaptersDebug());
    EXPECT_TRUE(network->tracksNetworkState());
    EXPECT_TRUE(AdManager::SwipeDone);
    Play(1.0f);
    EXPECT_TRUE(manager->isInterstitialReady());
}

TEST_F(AdManagerTest, AVideoRewardedBeforeItClosesIsShownOnceAfterTheClosedCallback) {
    Build();
    Play(1.0f);
    std::vector<std::string> calls;
    ShowRewarded(calls);
    Play(3.5f);  // runs to its reward
    network->Close();
    Play(0.1f);
    // Success needs both the reward and the close. The reward gives "finished", the close gives
    // "closed", and "success" follows as the second of the two has arrived.
    EXPECT_EQ(calls, (std::vector<std::string>{"finished", "closed", "success"}));
    // No close event is reported when the reward came first; ad_rewarded_close marks a video that
    // closed without a reward so far.
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"ad_rewarded_start", "ad_rewarded_show"}));
    EXPECT_EQ(std::get<std::string>(recorder->sent.back().parameters.at("placement")), "double_coins");
}

TEST_F(AdManagerTest, AVideoClosedBeforeItsRewardIsACloseThenAShowWhenTheRewardComes) {
    Build();
    Play(1.0f);
    std::vector<std::string> calls;
    ShowRewarded(calls);
    Play(0.5f);
    // The network reports the close first and the reward after it, as some do.
    network->events().rewardedVideoClosed.Invoke();
    network->events().rewardedVideoRewarded.Invoke("double_coins");
    // At the close there is no reward yet, so "closed" runs alone. The late reward then brings
    // "finished" and "success" together, because the close is already known.
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "finished", "success"}));
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"ad_rewarded_start", "ad_rewarded_close", "ad_rewarded_show"}));
}

TEST_F(AdManagerTest, ASkippedVideoCallsClosedOnlyAndResetsTheInterstitialTimer) {
    Build();
    Play(1.0f);
    std::vector<std::string> calls;
    ShowRewarded(calls);
    Play(1.0f);
    // Set well above zero by hand so that the reset on closing can be seen.
    AdManager::InterstitialTimer = 25.0f;
    network->Close();
    Play(0.05f);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    // The timer counts up again after the reset, so after 0.05 s of play it is near zero and not
    // exactly zero.
    EXPECT_LT(AdManager::InterstitialTimer, 0.1f);
    EXPECT_EQ(recorder->Names().back(), "ad_rewarded_close");
}

TEST_F(AdManagerTest, FailedInterstitialLoadsAreRetriedFiveSecondsApartUpToTheLimit) {
    // A fill rate of zero makes the loads fail. It is set before Build, like the attempt limit.
    settings.interstitialFillRate = 0.0f;
    data->InterstitialReloadMaxAttempts = 3;
    Build();
    Play(0.6f);  // the first load fails
    // The counter counts reloads and not failures, so the first failed load leaves it at 0.
    EXPECT_EQ(manager->interstitialReloadAttempts(), 0);
    // At 0.6 + 4.8 = 5.4 s the reload is still waiting, and 0.4 s later, at 5.8 s, it has run.
    // That brackets a wait of 5 s after a failure at about half a second.
    Play(4.8f);
    EXPECT_FALSE(log.Contains("Reloading interstitial..."));
    Play(0.4f);
    EXPECT_TRUE(log.Contains("Reloading interstitial..."));
    EXPECT_EQ(manager->interstitialReloadAttempts(), 1);
    // A round is the 5 s wait plus a load of roughly half a second, so 12 s has room for the
    // second and third reloads and for the last failure that reports the limit.
    Play(12.0f);  // two more failed reloads
    EXPECT_EQ(manager->interstitialReloadAttempts(), 3);
    EXPECT_TRUE(log.Contains("Max interstitial reload attempts reached"));
    Play(12.0f);
    EXPECT_EQ(manager->interstitialReloadAttempts(), 3) << "no reload follows the limit";
}

TEST_F(AdManagerTest, ASuccessfulLoadResetsTheReloadCount) {
    settings.interstitialFillRate = 0.0f;
    Build();
    // Long enough for the first failure and one reload, and too short for the second reload, which
    // is due after 10 s.
    Play(6.0f);
    EXPECT_EQ(manager->interstitialReloadAttempts(), 1);
    // Invoked directly, because with a fill rate of zero the network would not report a ready
    // interstitial.
    network->events().interstitialReady.Invoke();
    EXPECT_EQ(manager->interstitialReloadAttempts(), 0);
}

TEST_F(AdManagerTest, InterstitialsArePacedByTheTimerAndReloadAfterClosing) {
    data->InterstitialTimeout = 30.0f;
    Build();
    Play(1.0f);
    EXPECT_FALSE(facade->ShowInterstitial("level_end")) << "the cooldown starts at start-up";
    // 1.0 + 29.5 = 30.5 s since start-up, just past the 30 s timeout.
    Play(29.5f);
    ASSERT_TRUE(facade->ShowInterstitial("level_end"));
    EXPECT_TRUE(log.Contains("ShowInterstitial level_end"));
    Play(2.5f);
    network->Close();
    Play(1.0f);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"ad_interstitial_start", "ad_interstitial_show"}));
    EXPECT_TRUE(manager->isInterstitialReady()) << "a new one was loaded after the close";
    // The second play brings the time since the close to 1 + 10 = 11 s, which is refused. The last
    // one brings it to 31.5 s, which passes the 30 s timeout.
    Play(10.0f);
    EXPECT_FALSE(facade->ShowInterstitial("level_end")) << "10 s after the close";
    Play(20.5f);
    EXPECT_TRUE(facade->ShowInterstitial("level_end")) << "30 s after the close";
}

TEST_F(AdManagerTest, NoAdsTurnsInterstitialsAndTheBannerOffButNotRewardedVideos) {
    prefs.SetInt("no_ads", 1);
    Build();
    Play(1.0f);
    // Puts the timer past the cooldown, so the refusal below can come from the preference and not
    // from pacing.
    AdManager::InterstitialTimer = 100.0f;
    EXPECT_FALSE(facade->ShowInterstitial("level_end"));
    facade->ShowBanner();
    EXPECT_FALSE(manager->bannerWanted());
    std::vector<std::string> calls;
    facade->ShowRewardedVideo([&] { calls.push_back("closed"); }, {}, {}, {}, "p");
    Play(0.1f);
    EXPECT_TRUE(network->shown().has_value());
}

TEST_F(AdManagerTest, AFailedInterstitialShowCarriesItsPlacementAndReasonOnlyWhenItHasAPlacement) {
    Build();
    Play(1.0f);
    // No show was requested before this failure, so there is no placement to report and the
    // parameters stay empty.
    network->events().interstitialShowFailed.Invoke(Zarvo::Ads::AdError{520, "failed"});
    ASSERT_EQ(recorder->Names(), std::vector<std::string>{"ad_interstitial_fail"});
    EXPECT_TRUE(recorder->sent.back().parameters.empty());

    // Clears the cooldown so that the show is accepted and its placement is known when the failure
    // arrives.
    AdManager::InterstitialTimer = 100.0f;
    ASSERT_TRUE(manager->ShowInterstitial("level_end"));
    network->events().interstitialShowFailed.Invoke(Zarvo::Ads::AdError{520, "failed"});
    const auto& parameters = recorder->sent.back().parameters;
    EXPECT_EQ(std::get<std::string>(parameters.at("placement")), "level_end");
    // The reason sent is the error's numeric code, not its message.
    EXPECT_EQ(std::get<std::int64_t>(parameters.at("fail_reason")), 520);
}

TEST_F(AdManagerTest, TheBannerLoadsOnceAndIsThenOnlyShownAndHidden) {
    Build();
    Play(0.1f);
    facade->ShowBanner();
    Play(1.0f);
    EXPECT_TRUE(network->bannerVisible());
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"ad_banner_show"});
    facade->HideBanner();
    EXPECT_FALSE(network->bannerVisible());
    facade->ShowBanner();
    Play(1.0f);
    EXPECT_TRUE(network->bannerVisible());
    // The second ShowBanner makes the banner visible without another ad_banner_show, so that event
    // follows the load and not the showing.
    EXPECT_EQ(recorder->Names().size(), 1u) << "no second load";
}

TEST_F(AdManagerTest, ASecondManagerDestroysItsOwnObject) {
    Build();
    Frames(1);
    Engine::GameObject& second = Create("Ads (2)");
    second.AddComponent<AdManager>();
    Frames(1);
    EXPECT_EQ(AdManager::Instance(), manager);
    // One root left means that the second manager removed its whole object and not just its own
    // component.
    EXPECT_EQ(scene->rootCount(), 1u);
}

}  // namespace
