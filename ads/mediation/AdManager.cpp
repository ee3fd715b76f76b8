/*
 * Runs rewarded videos, interstitials and banners on one ad network and reports what happens to
 * them as analytics events. Inject finds the network, Awake settles which manager is the live one,
 * OnEnable subscribes to the network's events and Start initialises it and asks for the first
 * interstitial. Show calls go out to the network, and their outcome comes back through the On...
 * handlers, which send analytics, run the caller's callbacks and load the next interstitial. The
 * interstitial timer is static and spaces those ads out.
 */
#include "ads/mediation/AdManager.h"

#include "ads/analytics/ZarvoAdsAnalytics.h"
#include "ads/mediation/ZarvoAdsData.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Zarvo::Ads {

namespace {

Engine::Ref<AdManager>& LiveInstance() {
    static Engine::Ref<AdManager> instance;
    return instance;
}

std::string Describe(const AdError& error) { return std::to_string(error.code) + " " + error.description; }

}  // namespace

// Seconds counted towards the next permitted interstitial; it is compared with the timeout in
// ShowInterstitial.
float AdManager::InterstitialTimer = 0.0f;
// Gates the timer: Update adds time only while this is true.
bool AdManager::SwipeDone = false;

// Statics outlive any single manager, so they need an explicit return to their starting values.
void AdManager::ResetStatics() {
    InterstitialTimer = 0.0f;
    SwipeDone = false;
    LiveInstance().Reset();
}

void AdManager::Reflect(Engine::TypeBuilder<AdManager>& builder) {
    // The registered name differs from the member's name; data that refers to the field by name
    // depends on the quoted one.
    builder.Field("ZarvoAdsData", &AdManager::m_zarvoAdsData)
        .Method("ShowBanner", &AdManager::ShowBanner)
        .Method("HideBanner", &AdManager::HideBanner)
        .Method("ClearInterstitialTimer", &AdManager::ClearInterstitialTimer);
}

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

AdManager* AdManager::Instance() { return LiveInstance().Get(); }

void AdManager::Inject(Engine::DiContainer& container) {
    // A missing network is allowed, so each use of m_network has to be preceded by a null test,
    // direct or through the availability methods.
    m_network = container.TryResolve<LocalAdNetwork>();
    if (!m_network) {
        Engine::Log::Warning("ads: '" + gameObject().name() + "' finds no ad network (the ads module's installer did not "
                             "run); no ad will show");
    }
    m_scenes = container.TryResolve<Engine::SceneManager>().get();
}

void AdManager::Awake() {
    if (m_zarvoAdsData) m_appKey = m_zarvoAdsData->MediationAndroidKey;
    if (Instance() && Instance() != this) {
        // The manager that came first stays. The flag keeps Start from initialising the network
        // again and OnEnable from subscribing a second set of handlers.
        m_duplicate = true;
        Engine::Destroy(gameObject());
        return;
    }
    LiveInstance() = this;
    // Only a root object is kept across scene loads; one with a parent is left to its parent's
    // lifetime.
    if (m_scenes && gameObject().transform().parent() == nullptr) m_scenes->DontDestroyOnLoad(gameObject());
}

void AdManager::Start() {
    if (m_duplicate) return;
    InitAdManager();
}

void AdManager::OnDestroy() {
    // A duplicate being destroyed must leave the reference to the first manager alone.
    if (LiveInstance().Get() == this) LiveInstance().Reset();
}

void AdManager::InitAdManager() {
    if (!m_network) return;
    // An empty key only earns a warning; initialisation goes on with it.
    if (m_appKey.empty()) {
        Engine::Log::Warning("ads: the ads settings record has no mediation app key (MediationAndroidKey); no ad "
                             "will load");
    }
    m_network->SetAdaptersDebug(true);
    m_network->Init(m_appKey, LocalAdNetwork::AdUnit::RewardedVideo);
    m_network->Init(m_appKey, LocalAdNetwork::AdUnit::Interstitial);
    m_network->Init(m_appKey, LocalAdNetwork::AdUnit::Banner);
    m_network->ShouldTrackNetworkState(true);
    m_network->LoadInterstitial();
    // Starts the interstitial timer, so the first wait runs from here unless ShowInterstitial was
    // called earlier.
    SwipeDone = true;
    Engine::Log::Info("ads: banner and interstitial requested");
}

void AdManager::OnEnable() {
    if (!m_network || m_duplicate) return;
    MediationEvents& events = m_network->events();
    // Wraps a member function as a handler that takes whatever arguments the event carries and
    // passes them to this object. The handler captures a bare this, so the subscription must not
    // outlive the manager.
    auto on = [this](auto method) { return [this, method](auto&&... args) { (this->*method)(args...); }; };
    m_listening.Add(events.rewardedVideoOpened.Subscribe(on(&AdManager::OnRewardedVideoAdOpened)));
    m_listening.Add(events.rewardedVideoClosed.Subscribe(on(&AdManager::OnRewardedVideoAdClosed)));
    m_listening.Add(events.rewardedVideoRewarded.Subscribe(on(&AdManager::OnRewardedVideoAdRewarded)));
    m_listening.Add(events.rewardedVideoShowFailed.Subscribe(on(&AdManager::OnRewardedVideoAdShowFailed)));
    m_listening.Add(events.rewardedVideoAvailabilityChanged.Subscribe(
        [](bool available) { Engine::Log::Info(std::string("ads: rewarded video available: ") + (available ? "yes" : "no")); }));
    m_listening.Add(events.rewardedVideoStarted.Subscribe([] { Engine::Log::Info("ads: rewarded video started"); }));
    m_listening.Add(events.rewardedVideoEnded.Subscribe([] { Engine::Log::Info("ads: rewarded video ended"); }));
    m_listening.Add(events.interstitialReady.Subscribe(on(&AdManager::OnInterstitialAdReady)));
    m_listening.Add(events.interstitialLoadFailed.Subscribe(on(&AdManager::OnInterstitialAdLoadFailed)));
    m_listening.Add(events.interstitialShowSucceeded.Subscribe(on(&AdManager::OnInterstitialAdShowSucceeded)));
    m_listening.Add(events.interstitialShowFailed.Subscribe(on(&AdManager::OnInterstitialAdShowFailed)));
    m_listening.Add(events.interstitialClosed.Subscribe(on(&AdManager::OnInterstitialAdClosed)));
    m_listening.Add(events.interstitialClicked.Subscribe([] { Engine::Log::Info("ads: interstitial clicked"); }));
    m_listening.Add(events.interstitialOpened.Subscribe([] { Engine::Log::Info("ads: interstitial opened"); }));
    m_listening.Add(events.bannerLoaded.Subscribe(on(&AdManager::OnBannerAdLoaded)));
    m_listening.Add(events.bannerLoadFailed.Subscribe(on(&AdManager::OnBannerAdLoadFailed)));
    m_listening.Add(events.bannerClicked.Subscribe([] { Engine::Log::Info("ads: banner clicked"); }));
    m_listening.Add(events.bannerScreenPresented.Subscribe([] { Engine::Log::Info("ads: banner screen presented"); }));
    m_listening.Add(events.bannerScreenDismissed.Subscribe([] { Engine::Log::Info("ads: banner screen dismissed"); }));
    m_listening.Add(events.bannerLeftApplication.Subscribe([] { Engine::Log::Info("ads: banner left the application"); }));
}

// Drops every subscription made in OnEnable, so enabling again does not double the handlers.
void AdManager::OnDisable() { m_listening.Clear(); }

void AdManager::OnApplicationPause(bool paused) {
    if (m_network) m_network->OnApplicationPause(paused);
}

void AdManager::Update() {
    if (SwipeDone) InterstitialTimer += Engine::Time::deltaTime();
}

bool AdManager::isRewardedVideoAvailable() const { return m_network && m_network->IsRewardedVideoAvailable(); }

bool AdManager::isInterstitialReady() const { return m_network && m_network->IsInterstitialReady(); }

// Returns true only when the ad was handed to the network. A refusal leaves the timer running, so
// the caller can simply try again later.
bool AdManager::ShowInterstitial(const std::string& placement) {
    SwipeDone = true;
    const float timeout = m_zarvoAdsData ? m_zarvoAdsData->InterstitialTimeout : 30.0f;
    // With a timeout of 30, a timer at 12.5 is refused and one at exactly 30 passes. Without a
    // settings record 30 seconds apply.
    if (InterstitialTimer < timeout) {
        Engine::Log::Info(std::to_string(InterstitialTimer) + " < " + std::to_string(timeout));
        return false;
    }
    if (!isInterstitialReady()) {
        Engine::Log::Info("ads: no interstitial is ready");
        return false;
    }
    m_placement = placement;
    m_network->ShowInterstitial(placement);
    // The wait restarts here and again when the ad closes, so time spent watching does not count
    // towards the next one.
    InterstitialTimer = 0.0f;
    Engine::Log::Info("ShowInterstitial " + placement);
    return true;
}

void AdManager::ShowRewardedVideo(Action closedCommonAction, Action finishedCommonAction, Action finishedSuccessAction,
                                  ErrorAction errorAction, const std::string& placement) {
    // With no video available the call ends here: the new callbacks are neither stored nor called,
    // the error one included.
    if (!isRewardedVideoAvailable()) return;
    m_placement = placement;
    // Callbacks and placement are stored before the network is called, so an event raised during
    // that call already finds them.
    OnRewardedVideoAdClosedCommonAction = std::move(closedCommonAction);
    OnRewardedVideoAdFinishedCommonAction = std::move(finishedCommonAction);
    OnRewardedVideoAdFinishedSuccessAction = std::move(finishedSuccessAction);
    OnRewardedVideoAdErrorAction = std::move(errorAction);
    m_network->ShowRewardedVideo(placement);
}

void AdManager::ShowBanner() {
    m_activeBanner = true;
    if (!m_network) return;
    // The first call loads the banner; later calls only display it again, even after HideBanner.
    if (!m_isBannerStartLoad) {
        m_isBannerStartLoad = true;
        LoadBanner();
    } else {
        m_network->DisplayBanner();
    }
}

void AdManager::LoadBanner() {
    if (m_network) m_network->LoadBanner();
}

void AdManager::HideBanner() {
    m_activeBanner = false;
    if (m_network) m_network->HideBanner();
}

// Retries a failed load until the limit. With a limit of 3, three failures in a row each schedule
// a reload, and the next failure finds the count at 3 and only logs.
void AdManager::ReloadInterstitial() {
    const int maxAttempts = m_zarvoAdsData ? m_zarvoAdsData->InterstitialReloadMaxAttempts : 100;
    if (_interstitialReloadAttempts < maxAttempts) {
        StartRoutine(ReloadAfterDelay());
    } else {
        Engine::Log::Info("Max interstitial reload attempts reached");
    }
}

Engine::Routine AdManager::ReloadAfterDelay() {
    const int delay = m_zarvoAdsData ? m_zarvoAdsData->InterstitialReloadTimeoutSec : 5;
    co_await Engine::WaitSeconds{static_cast<float>(delay)};
    Engine::Log::Info("Reloading interstitial...");
    // Counted when the reload is made, not when it is scheduled; OnInterstitialAdReady sets the
    // count back to 0.
    ++_interstitialReloadAttempts;
    if (m_network) m_network->LoadInterstitial();
}

// Sends the event with Default flags, so it reaches the ordinary services and not attribution. An
// empty placement is left out rather than sent as empty text.
void AdManager::Send(const std::string& eventName, bool withPlacement) {
    CoreProxy::AnalyticsParameters parameters;
    if (withPlacement && !m_placement.empty()) parameters.emplace("placement", m_placement);
    if (ZarvoAdsAnalytics* analytics = ZarvoAdsAnalytics::Instance()) analytics->CustomEvent(eventName, parameters);
}

void AdManager::OnRewardedVideoAdOpened() {
    Engine::Log::Info("ads: rewarded video opened");
    Send("ad_rewarded_start", true);
    // Both flags start afresh for each video, since the close and reward handlers use them to tell
    // which of the two came first.
    m_RewardedVideoAdClosed = false;
    m_RewardedVideoAdRewarded = false;
}

// Close and reward may arrive in either order. If the reward is already in, success is reported
// here; if not, ad_rewarded_close goes out, and a reward that comes later still reports success
// from its own handler.
void AdManager::OnRewardedVideoAdClosed() {
    Engine::Log::Info("ads: rewarded video closed");
    m_RewardedVideoAdClosed = true;
    InterstitialTimer = 0.0f;
    if (OnRewardedVideoAdClosedCommonAction) OnRewardedVideoAdClosedCommonAction();
    if (!m_RewardedVideoAdRewarded) {
        Send("ad_rewarded_close", true);
    } else {
        Send("ad_rewarded_show", true);
        if (OnRewardedVideoAdFinishedSuccessAction) OnRewardedVideoAdFinishedSuccessAction();
    }
}

void AdManager::OnRewardedVideoAdRewarded(const std::string& placement) {
    Engine::Log::Info("ads: rewarded video rewarded, placement '" + placement + "'");
    // Runs on every reward, whereas the success callback waits until the video is both rewarded
    // and closed.
    if (OnRewardedVideoAdFinishedCommonAction) OnRewardedVideoAdFinishedCommonAction();
    m_RewardedVideoAdRewarded = true;
    if (m_RewardedVideoAdClosed) {
        Send("ad_rewarded_show", true);
        if (OnRewardedVideoAdFinishedSuccessAction) OnRewardedVideoAdFinishedSuccessAction();
    }
}

// Reports the failure and hands the error to the caller's error callback; the closed and finished
// callbacks are not run here.
void AdManager::OnRewardedVideoAdShowFailed(const AdError& error) {
    Engine::Log::Info("ads: rewarded video failed to show: " + Describe(error));
    CoreProxy::AnalyticsParameters parameters{{"code", std::to_string(error.code)}, {"description", error.description}};
    if (!m_placement.empty()) parameters.emplace("placement", m_placement);
    if (ZarvoAdsAnalytics* analytics = ZarvoAdsAnalytics::Instance()) analytics->CustomEvent("ad_rewarded_failed", parameters);
    if (OnRewardedVideoAdErrorAction) OnRewardedVideoAdErrorAction(error);
}

void AdManager::OnInterstitialAdReady() {
    Engine::Log::Info("ads: interstitial ready");
    // A successful load ends the run of failures, so the next one has the full number of attempts
    // again.
    _interstitialReloadAttempts = 0;
}

void AdManager::OnInterstitialAdLoadFailed(const AdError& error) {
    Engine::Log::Info("ads: interstitial failed to load: " + Describe(error));
    ReloadInterstitial();
}

void AdManager::OnInterstitialAdShowSucceeded() {
    Engine::Log::Info("ads: interstitial shown, placement '" + m_placement + "'");
    Send("ad_interstitial_start", true);
}

void AdManager::OnInterstitialAdShowFailed(const AdError& error) {
    Engine::Log::Info("ads: interstitial failed to show: " + Describe(error));
    CoreProxy::AnalyticsParameters parameters;
    if (!m_placement.empty()) {
        parameters.emplace("placement", m_placement);
        parameters.emplace("fail_reason", static_cast<std::int64_t>(error.code));
    }
    if (ZarvoAdsAnalytics* analytics = ZarvoAdsAnalytics::Instance()) analytics->CustomEvent("ad_interstitial_fail", parameters);
    // A failed show asks for a new ad at once, without the reload delay and without using up an
    // attempt.
    if (m_network) m_network->LoadInterstitial();
}

void AdManager::OnInterstitialAdClosed() {
    Engine::Log::Info("ads: interstitial closed");
    InterstitialTimer = 0.0f;
    Send("ad_interstitial_show", true);
    // The closed ad is spent, so the next one is requested now to be ready when the timer allows
    // it.
    if (m_network) m_network->LoadInterstitial();
}

void AdManager::OnBannerAdLoaded() {
    Engine::Log::Info("ads: banner loaded");
    // No placement is sent, because m_placement belongs to the last video or interstitial and not
    // to the banner.
    Send("ad_banner_show", false);
}

// Only logs and reports the failure; unlike an interstitial, a banner is not requested again from
// here.
void AdManager::OnBannerAdLoadFailed(const AdError& error) {
    Engine::Log::Info("ads: banner failed to load: " + Describe(error));
    const CoreProxy::AnalyticsParameters parameters{{"code", std::to_string(error.code)}, {"description", error.description}};
    if (ZarvoAdsAnalytics* analytics = ZarvoAdsAnalytics::Instance()) analytics->CustomEvent("ad_banner_failed", parameters);
}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::AdManager)
