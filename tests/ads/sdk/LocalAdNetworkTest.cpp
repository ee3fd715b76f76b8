/*
 * Checks the simulated ad network, which moves through loads, countdowns and queued notifications
 * as it is stepped. A call or a finished load changes the network's state at once and queues its
 * notification, which a later step delivers; a step of zero length therefore delivers what is
 * waiting without moving time. Most tests use settings that leave nothing to chance and compare a
 * journal of the notifications as text. One test brings chance back to show that the seed decides
 * the whole course of a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/sdk/LocalAdNetwork.h"

namespace {

using Zarvo::Ads::AdError;
using Zarvo::Ads::LocalAdNetwork;
using Zarvo::Ads::LocalAdNetworkSettings;
using Unit = LocalAdNetwork::AdUnit;

LocalAdNetworkSettings Certain() {
    LocalAdNetworkSettings settings;
    // Equal ends of the range fix the latency at half a second, so the tests can place a step just
    // before or after a load finishes.
    settings.loadLatency = {0.5f, 0.5f};
    settings.interstitialFillRate = 1.0f;
    settings.rewardedFillRate = 1.0f;
    settings.showFailureRate = 0.0f;
    settings.interstitialCountdown = 3.0f;
    settings.rewardedCountdown = 4.0f;
    return settings;
}

// Writes the notifications down as text in the order they arrive. The handlers capture this
// journal's address, so it must stay where it was built and must not be copied.
struct Journal {
    explicit Journal(LocalAdNetwork& network) {
        auto& e = network.events();
        subs.push_back(e.interstitialReady.Subscribe([this] { lines.push_back("i.ready"); }));
        subs.push_back(e.interstitialLoadFailed.Subscribe([this](const AdError& x) { lines.push_back("i.loadFailed " + std::to_string(x.code)); }));
        subs.push_back(e.interstitialOpened.Subscribe([this] { lines.push_back("i.opened"); }));
        subs.push_back(e.interstitialShowSucceeded.Subscribe([this] { lines.push_back("i.shown"); }));
        subs.push_back(e.interstitialShowFailed.Subscribe([this](const AdError& x) { lines.push_back("i.showFailed " + std::to_string(x.code)); }));
        subs.push_back(e.interstitialClosed.Subscribe([this] { lines.push_back("i.closed"); }));
        subs.push_back(e.rewardedVideoAvailabilityChanged.Subscribe([this](bool a) { lines.push_back(a ? "r.available" : "r.unavailable"); }));
        subs.push_back(e.rewardedVideoOpened.Subscribe([this] { lines.push_back("r.opened"); }));
        subs.push_back(e.rewardedVideoRewarded.Subscribe([this](const std::string& p) { lines.push_back("r.rewarded " + p); }));
        subs.push_back(e.rewardedVideoClosed.Subscribe([this] { lines.push_back("r.closed"); }));
    }
    // Hands over the lines and leaves the list empty, so a check sees just what arrived since the
    // last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
    // Declared after the lines, so the subscriptions are destroyed before the list that their
    // handlers write to.
    std::vector<Engine::Subscription> subs;
};

TEST(LocalAdNetworkTest, NotificationsArriveInALaterStepThanTheCallThatCausedThem) {
    LocalAdNetwork network(Certain());
    Journal journal(network);
    network.Init("key", Unit::Interstitial);
    network.LoadInterstitial();
    // 0.4 s is short of the 0.5 s latency; the next step brings it to 0.6 s and the load finishes.
    network.Step(0.4f);
    EXPECT_TRUE(journal.Take().empty()) << "the load takes its latency";
    network.Step(0.2f);  // the load finishes here and queues its answer
    EXPECT_TRUE(journal.Take().empty()) << "an answer never comes in the step that produced it";
    // The state is already ready while the notification still waits, so asking the network and
    // listening to it can differ for one step.
    EXPECT_TRUE(network.IsInterstitialReady());
    network.Step(0.0f);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"i.ready"});

    network.ShowInterstitial("level_end");
    EXPECT_TRUE(journal.Take().empty());
    network.Step(0.0f);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"i.opened", "i.shown"}));
}

TEST(LocalAdNetworkTest, AnInterstitialClosesOnlyOnceItsCountdownHasRunOut) {
    LocalAdNetwork network(Certain());
    Journal journal(network);
    network.Init("key", Unit::Interstitial);
    network.LoadInterstitial();
    network.Step(1.0f);
    network.ShowInterstitial("p");
    // 2 s of the 3 s countdown. The step of 1 s further down reaches exactly 3 s, and that is
    // enough to allow the close.
    network.Step(2.0f);
    ASSERT_TRUE(network.shown());
    EXPECT_FALSE(network.CanClose());
    network.Close();
    EXPECT_TRUE(network.shown()) << "a close before the countdown ends is ignored";
    network.Step(1.0f);
    EXPECT_TRUE(network.CanClose());
    // Throws away the load and show notifications, so the last check sees the close alone.
    journal.Take();
    network.Close();
    EXPECT_FALSE(network.shown());
    EXPECT_FALSE(network.IsInterstitialReady()) << "a shown interstitial is used up";
    network.Step(0.0f);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"i.closed"});
}

TEST(LocalAdNetworkTest, ARewardedVideoRewardsAtTheEndOfItsCountdownAndAnEarlyCloseIsASkip) {
    LocalAdNetwork network(Certain());
    Journal journal(network);
    network.Init("key", Unit::RewardedVideo);  // starts loading a video at once
    network.Step(1.0f);
    network.Step(0.0f);
    EXPECT_TRUE(network.IsRewardedVideoAvailable());
    journal.Take();

    network.ShowRewardedVideo("double");
    network.Step(4.0f);  // runs to its end: the reward is queued
    // Delivers the reward before the close is requested, which gives the order that the journal is
    // checked for.
    network.Step(0.0f);
    network.Close();
    network.Step(0.0f);
    // The availability goes first because showing uses up the one loaded video.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"r.unavailable", "r.opened", "r.rewarded double", "r.closed"}));

    network.Step(1.0f);  // the next video loads after the close
    network.Step(0.0f);
    journal.Take();
    network.ShowRewardedVideo("double");
    // 1 s of a 4 s countdown. Unlike an interstitial, a rewarded video accepts a close this early,
    // and then gives no reward.
    network.Step(1.0f);
    network.Close();  // skipped
    network.Step(0.0f);
    const std::vector<std::string> skipped = journal.Take();
    EXPECT_EQ(std::count(skipped.begin(), skipped.end(), "r.rewarded double"), 0);
    EXPECT_EQ(skipped.back(), "r.closed");
}

TEST(LocalAdNetworkTest, FillsAndFailuresFollowTheSeedSoRunsRepeat) {
    // Plays 40 rounds on a fresh network, so two runs share nothing but their settings and seed.
    auto run = [](std::uint32_t seed) {
        LocalAdNetworkSettings settings = Certain();
        settings.seed = seed;
        settings.interstitialFillRate = 0.5f;
        settings.loadLatency = {0.1f, 2.0f};
        LocalAdNetwork network(settings);
        Journal journal(network);
        network.Init("key", Unit::Interstitial);
        std::vector<std::string> all;
        for (int i = 0; i < 40; ++i) {
            network.LoadInterstitial();
            // Loads take from 0.1 s to 2 s and a round advances 0.25 s, so a load may last up to
            // eight rounds.
            network.Step(0.25f);
            // The round number goes in front of the line, so runs with the same outcomes at
            // different times still compare as different.
            for (std::string& line : journal.Take()) all.push_back(std::to_string(i) + " " + line);
            if (network.IsInterstitialReady()) {
                network.ShowInterstitial("p");
                // Longer than the 3 s countdown, so the close that follows is accepted and the
                // next round can load again.
                network.Step(5.0f);
                network.Close();
            }
        }
        return all;
    };
    const std::vector<std::string> first = run(11);
    EXPECT_EQ(first, run(11));
    EXPECT_NE(first, run(12));
    // Both outcomes must occur, otherwise the equal runs above could agree without any chance
    // being involved.
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](const std::string& l) { return l.find("loadFailed") != std::string::npos; }), 0);
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](const std::string& l) { return l.find("i.ready") != std::string::npos; }), 0);
}

TEST(LocalAdNetworkTest, AUnitThatWasNotInitialisedFailsItsRequestsInsteadOfIgnoringThem) {
    LocalAdNetwork network(Certain());
    Journal journal(network);
    network.Init("", Unit::Interstitial);  // no key: the network does not start
    network.LoadInterstitial();
    // A step of zero length is enough: the refusal does not wait for the load latency.
    network.Step(0.0f);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"i.loadFailed " + std::to_string(LocalAdNetwork::kNotInitialised)});
    network.ShowInterstitial("p");
    network.Step(0.0f);
    // Showing reports that nothing is loaded, a different code from the one the load request gets.
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"i.showFailed " + std::to_string(LocalAdNetwork::kNothingLoaded)});
}

}  // namespace
