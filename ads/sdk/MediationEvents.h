#pragma once

#include <string>

#include "ads/sdk/AdError.h"
#include "engine/core/Event.h"

namespace Zarvo::Ads {

// The mediation network's notifications, grouped by ad unit. Every one is raised on the main thread, in
// a frame after the call that caused it, as a real network's callbacks are.
struct MediationEvents {
    // Rewarded video.
    Engine::Event<bool> rewardedVideoAvailabilityChanged;
    Engine::Event<> rewardedVideoOpened;
    Engine::Event<> rewardedVideoClosed;
    Engine::Event<const std::string&> rewardedVideoRewarded;  // the placement
    Engine::Event<const AdError&> rewardedVideoShowFailed;
    Engine::Event<> rewardedVideoStarted;
    Engine::Event<> rewardedVideoEnded;
    Engine::Event<const std::string&> rewardedVideoClicked;  // the placement

    // Interstitial.
    Engine::Event<> interstitialReady;
    Engine::Event<const AdError&> interstitialLoadFailed;
    Engine::Event<> interstitialShowSucceeded;
    Engine::Event<const AdError&> interstitialShowFailed;
    Engine::Event<> interstitialClosed;
    Engine::Event<> interstitialClicked;
    Engine::Event<> interstitialOpened;

    // Banner.
    Engine::Event<> bannerLoaded;
    Engine::Event<const AdError&> bannerLoadFailed;
    Engine::Event<> bannerClicked;
    Engine::Event<> bannerScreenPresented;
    Engine::Event<> bannerScreenDismissed;
    Engine::Event<> bannerLeftApplication;
};

}  // namespace Zarvo::Ads
