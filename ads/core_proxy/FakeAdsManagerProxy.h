#pragma once

#include <optional>
#include <string>

#include "ads/core_proxy/IAdsProxy.h"
#include "ads/core_proxy/IAnalyticsProxy.h"

namespace Zarvo::CoreProxy {

// Serves both proxies while no ads module is installed, so the game runs whole with no ads and no
// analytics: nothing is ever available, nothing is shown, no event leaves, no callback is called.
// The events exist so subscribers can add and remove handlers as they would with the real proxy;
// they are never raised.
class FakeAdsManagerProxy : public IAdsProxy, public IAnalyticsProxy {
public:
    Engine::Event<bool>& EventOnRewardedVideoAvailabilityChanged() override;
    Engine::Event<>& EventOnRewardedVideoAdShowFailed() override;
    Engine::Event<>& EventOnRewardedVideoAdEndedEvent() override;
    Engine::Event<>& EventOnRewardedVideoAdStartedEvent() override;

    bool IsRewardedVideoAvailable() const override;
    bool IsInterstitialAvailable() const override;
    void TryShowRewardedVideo(Callback onClosed, Callback onFinished, Callback onFinishedSuccess, Callback onError,
                              const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override;
    void DisplayBanner() override;
    void HideBanner() override;

    // Kept so modules can append to it as usual; with no event ever sent, no filler runs.
    ParametersFillerList& ParametersFiller() override;
    void SetParametersFiller(ParametersFillerList fillers) override;
    void CustomEvent(const std::string& eventName, std::optional<AnalyticsParameters> parameters,
                     AnalyticsType analyticsType) override;

private:
    Engine::Event<bool> m_onRewardedVideoAvailabilityChanged;
    Engine::Event<> m_onRewardedVideoAdShowFailed;
    Engine::Event<> m_onRewardedVideoAdEnded;
    Engine::Event<> m_onRewardedVideoAdStarted;
    ParametersFillerList m_parametersFiller;
};

}  // namespace Zarvo::CoreProxy
