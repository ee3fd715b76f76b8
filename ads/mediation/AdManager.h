#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/sdk/AdError.h"
#include "engine/core/CompositeSubscription.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class SceneManager;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Ads {

class LocalAdNetwork;
class ZarvoAdsData;

// Wraps the ad-mediation network: initialises its three ad units, keeps an interstitial loaded
// (reloading after a failure, a bounded number of times in a row), shows ads on request, turns the
// network's notifications into the callers' callbacks and into analytics events, and keeps the
// interstitial timer the pacing rests on. One per run; a second one destroys its own object.
class AdManager : public Engine::Component, public Engine::IInjectable {
public:
    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const AdError&)>;

    static void Reflect(Engine::TypeBuilder<AdManager>& builder);
    AdManager();
    ~AdManager() override;

    // The running manager, or null.
    static AdManager* Instance();
    // Seconds of play since the last interstitial or rewarded video; grows every frame once SwipeDone.
    static float InterstitialTimer;
    static bool SwipeDone;
    // Back to the state of a fresh process (tests).
    static void ResetStatics();

    void Inject(Engine::DiContainer& container) override;

    bool isRewardedVideoAvailable() const;
    bool isInterstitialReady() const;
    // The pacing: false (and nothing shown) while the timer is below the timeout or none is loaded.
    bool ShowInterstitial(const std::string& placement);
    void ClearInterstitialTimer() { InterstitialTimer = 0.0f; }
    // Does nothing when no video is available (the proxy checks first).
    void ShowRewardedVideo(Action closedCommonAction, Action finishedCommonAction, Action finishedSuccessAction,
                           ErrorAction errorAction, const std::string& placement);
    void ShowBanner();
    void LoadBanner();
    void HideBanner();
    void ReloadInterstitial();

    // Authored.
    std::shared_ptr<ZarvoAdsData> m_zarvoAdsData;

    // State, readable for tools and tests.
    const std::string& YOUR_APP_KEY() const { return m_appKey; }
    const std::string& placement() const { return m_placement; }
    int interstitialReloadAttempts() const { return _interstitialReloadAttempts; }
    bool bannerWanted() const { return m_activeBanner; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void InitAdManager();
    Engine::Routine ReloadAfterDelay();
    void Send(const std::string& eventName, bool withPlacement);

    // Rewarded video.
    void OnRewardedVideoAdOpened();
    void OnRewardedVideoAdClosed();
    void OnRewardedVideoAdRewarded(const std::string& placement);
    void OnRewardedVideoAdShowFailed(const AdError& error);
    // Interstitial.
    void OnInterstitialAdReady();
    void OnInterstitialAdLoadFailed(const AdError& error);
    void OnInterstitialAdShowSucceeded();
    void OnInterstitialAdShowFailed(const AdError& error);
    void OnInterstitialAdClosed();
    // Banner.
    void OnBannerAdLoaded();
    void OnBannerAdLoadFailed(const AdError& error);

    std::shared_ptr<LocalAdNetwork> m_network;
    Engine::SceneManager* m_scenes = nullptr;
    Engine::CompositeSubscription m_listening;
    bool m_duplicate = false;

    std::string m_appKey;
    std::string m_placement;
    bool m_RewardedVideoAdClosed = false;
    bool m_RewardedVideoAdRewarded = false;
    int _interstitialReloadAttempts = 0;
    bool m_activeBanner = false;
    bool m_isBannerStartLoad = false;
    Action OnRewardedVideoAdClosedCommonAction;
    Action OnRewardedVideoAdFinishedCommonAction;
    Action OnRewardedVideoAdFinishedSuccessAction;
    ErrorAction OnRewardedVideoAdErrorAction;
};

}  // namespace Zarvo::Ads
