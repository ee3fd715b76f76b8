#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ads/sdk/LocalAdNetworkSettings.h"
#include "ads/sdk/MediationEvents.h"

namespace Zarvo::Ads {

// A stand-in for the ad-mediation network, with the calls and notifications a real one has. Loads take
// the settings' latency and fill by the settings' seeded odds; a shown ad is a full-screen test ad with a
// countdown that a screen (TestAdScreen) draws and closes. Nothing leaves the machine.
//
// Contract the callers rely on, as with a real network:
//   - every notification is raised from Step(), never from inside the call that caused it, and never in
//     the Step() that queued it: it arrives in a later frame;
//   - an interstitial can be closed once its countdown has run out; a rewarded video can be closed at
//     any time, and closing it before its countdown has run out is a skip (no reward);
//   - each ad unit must be initialised before it loads or shows; calls on a unit not initialised are
//     answered with a show or load failure, not ignored.
class LocalAdNetwork {
public:
    enum class AdUnit { RewardedVideo, Interstitial, Banner };

    // Codes of the failures this network reports.
    static constexpr int kNoFill = 509;
    static constexpr int kNotInitialised = 508;
    static constexpr int kShowFailed = 520;
    static constexpr int kNothingLoaded = 1022;
    static constexpr int kAlreadyShowing = 1036;

    // The ad on screen.
    struct ShownAd {
        AdUnit unit = AdUnit::Interstitial;
        std::string placement;
        float countdown = 0.0f;  // seconds left until it can be closed (interstitial) or rewards (video)
        float elapsed = 0.0f;    // seconds since it opened
        bool rewarded = false;   // the video ran to its end
    };

    explicit LocalAdNetwork(LocalAdNetworkSettings settings);
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    MediationEvents& events() { return m_events; }
    const LocalAdNetworkSettings& settings() const { return m_settings; }

    // ---- What the ad manager calls ----
    void SetAdaptersDebug(bool enabled) { m_adaptersDebug = enabled; }
    // The app key must not be empty. A rewarded unit starts loading its first video at once.
    void Init(const std::string& appKey, AdUnit unit);
    void ShouldTrackNetworkState(bool track) { m_trackNetworkState = track; }
    // The application pausing stops loads and countdowns, except the pause our own full-screen ad causes.
    void OnApplicationPause(bool paused) { m_paused = paused && !m_shown; }

    void LoadInterstitial();
    bool IsInterstitialReady() const { return m_interstitialReady; }
    void ShowInterstitial(const std::string& placement);

    bool IsRewardedVideoAvailable() const { return m_rewardedReady; }
    void ShowRewardedVideo(const std::string& placement);

    void LoadBanner();
    void DisplayBanner();
    void HideBanner();
    bool bannerVisible() const { return m_bannerLoaded && m_bannerShown; }

    // ---- What the test ad screen uses ----
    const std::optional<ShownAd>& shown() const { return m_shown; }
    // Whether the close button works now.
    bool CanClose() const;
    // The player pressed close; ignored when CanClose() is false.
    void Close();
    // The player tapped the ad or the banner.
    void Click();
    void ClickBanner();

    bool initialised(AdUnit unit) const;
    bool adaptersDebug() const { return m_adaptersDebug; }
    bool tracksNetworkState() const { return m_trackNetworkState; }

    // Advances loads and the shown ad's countdown by `realSeconds` (the ad runs on real time, not game
    // time), then raises the notifications queued before this call. While the application is paused
    // nothing advances.
    void Step(float realSeconds);

private:
    struct PendingLoad {
        AdUnit unit;
        float remaining;
    };

    void Queue(std::function<void()> notification);
    bool Roll(float probability);
    float Latency();
    void StartLoad(AdUnit unit);
    void FinishLoad(AdUnit unit);
    bool Loading(AdUnit unit) const;

    LocalAdNetworkSettings m_settings;
    MediationEvents m_events;
    std::mt19937 m_random;
    std::vector<std::function<void()>> m_queued;
    std::vector<PendingLoad> m_loads;
    std::optional<ShownAd> m_shown;
    bool m_initialised[3] = {false, false, false};
    bool m_adaptersDebug = false;
    bool m_trackNetworkState = false;
    bool m_paused = false;
    bool m_interstitialReady = false;
    bool m_rewardedReady = false;
    bool m_bannerLoaded = false;
    bool m_bannerShown = false;
};

}  // namespace Zarvo::Ads
