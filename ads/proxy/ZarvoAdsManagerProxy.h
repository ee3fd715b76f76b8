#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/core_proxy/IAdsProxy.h"
#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/core/CompositeSubscription.h"
#include "engine/di/IInitializable.h"

namespace Engine {
class DiContainer;
}

namespace Zarvo::Meta::Core {
class UIManager;
}

namespace Zarvo::Ads {

class LocalAdNetwork;
class ZarvoAdsManager;

// The real ads and analytics proxy. A rewarded video is refused while one is showing, while none is
// loaded (the player then sees a short "try again" notice) and for half a second after the previous one
// ended; interstitials follow the ad manager's pacing. Every event sent through it gets the default
// parameters of its fillers ("session_id" first) before the dispatcher fans it out.
class ZarvoAdsManagerProxy : public CoreProxy::IAdsProxy, public CoreProxy::IAnalyticsProxy, public Engine::IInitializable {
public:
    enum class CantShowReason : std::int32_t { None = 0, UnderShowing = 1, NotAvailable = 2, Timer = 3 };

    static constexpr const char* kTryAgainMessage = "error_try_again_notification";
    static constexpr float kTryAgainLifeTime = 2.0f;
    static constexpr float kRewardedCooldown = 0.5f;

    ZarvoAdsManagerProxy();
    ~ZarvoAdsManagerProxy() override;

    void Inject(Engine::DiContainer& container);
    void Initialize() override;

    // Seconds of real time since start; the game's clock by default (tests move it).
    void SetRealtime(std::function<double()> realtime) { m_realtime = std::move(realtime); }
    // The facade; the running one by default (tests hand their own).
    void SetAdsManager(std::function<ZarvoAdsManager*()> facade) { m_facade = std::move(facade); }
    // The UI manager for the try-again notice; the game scene's by default.
    void SetUIManager(std::function<Meta::Core::UIManager*()> uiManager) { m_uiManager = std::move(uiManager); }
    // Seconds after which a rewarded video the network never reported back on counts as ended (0: never).
    void SetRewardedWatchdog(float seconds) { m_watchdogSeconds = seconds; }

    CantShowReason GetCantShow() const;
    bool CantShowByTimerOrUnderShowing() const;

    bool IsUnderShowing = false;
    double LastShowingTime = -1.0;

    // IAdsProxy.
    Engine::Event<bool>& EventOnRewardedVideoAvailabilityChanged() override;
    Engine::Event<>& EventOnRewardedVideoAdShowFailed() override { return m_showFailed; }
    Engine::Event<>& EventOnRewardedVideoAdEndedEvent() override;
    Engine::Event<>& EventOnRewardedVideoAdStartedEvent() override;
    bool IsRewardedVideoAvailable() const override;
    bool IsInterstitialAvailable() const override;
    void TryShowRewardedVideo(Callback onClosed, Callback onFinished, Callback onFinishedSuccess, Callback onError,
                              const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override;
    void DisplayBanner() override;
    void HideBanner() override;

    // IAnalyticsProxy.
    CoreProxy::ParametersFillerList& ParametersFiller() override { return m_parametersFiller; }
    void SetParametersFiller(CoreProxy::ParametersFillerList fillers) override { m_parametersFiller = std::move(fillers); }
    void CustomEvent(const std::string& eventName, std::optional<CoreProxy::AnalyticsParameters> parameters,
                     CoreProxy::AnalyticsType analyticsType) override;

    static std::optional<CoreProxy::AnalyticsParameters> SetDefaultParameters(
        std::optional<CoreProxy::AnalyticsParameters> parameters);

    // Ends a rewarded show the network never reported back on once the watchdog has run out. Checked
    // before each request, so a lost callback refuses offers for at most that long.
    void CheckWatchdog();

private:
    double Now() const;
    ZarvoAdsManager* Facade() const;
    void EndShowing();

    std::shared_ptr<LocalAdNetwork> m_network;
    CoreProxy::ParametersFillerList m_parametersFiller;
    Engine::Event<bool> m_availabilityFallback;
    Engine::Event<> m_endedFallback;
    Engine::Event<> m_startedFallback;
    Engine::Event<> m_showFailed;
    Engine::CompositeSubscription m_forwarding;
    std::function<double()> m_realtime;
    std::function<ZarvoAdsManager*()> m_facade;
    std::function<Meta::Core::UIManager*()> m_uiManager;
    float m_watchdogSeconds = 0.0f;
    double m_showStarted = 0.0;
    // Each request's wrappers check their generation, so a late callback of a show the watchdog ended
    // cannot end the next one.
    int m_showGeneration = 0;
    bool m_initialized = false;
};

}  // namespace Zarvo::Ads
