/*
 * Answers ads and analytics calls at once with a constant, an empty body or a reference to a
 * member, so the state that can change here is the filler list and the handlers subscribers add.
 */
#include "ads/core_proxy/FakeAdsManagerProxy.h"

#include <utility>

namespace Zarvo::CoreProxy {

Engine::Event<bool>& FakeAdsManagerProxy::EventOnRewardedVideoAvailabilityChanged() {
    return m_onRewardedVideoAvailabilityChanged;
}
Engine::Event<>& FakeAdsManagerProxy::EventOnRewardedVideoAdShowFailed() { return m_onRewardedVideoAdShowFailed; }
Engine::Event<>& FakeAdsManagerProxy::EventOnRewardedVideoAdEndedEvent() { return m_onRewardedVideoAdEnded; }
Engine::Event<>& FakeAdsManagerProxy::EventOnRewardedVideoAdStartedEvent() { return m_onRewardedVideoAdStarted; }

bool FakeAdsManagerProxy::IsRewardedVideoAvailable() const { return false; }
bool FakeAdsManagerProxy::IsInterstitialAvailable() const { return false; }

// All four callbacks are dropped uncalled, onError included, so a caller can't tell from this call
// that nothing was shown.
void FakeAdsManagerProxy::TryShowRewardedVideo(Callback, Callback, Callback, Callback, const std::string&) {}

bool FakeAdsManagerProxy::ShowInterstitial(const std::string&) { return false; }
void FakeAdsManagerProxy::DisplayBanner() {}
void FakeAdsManagerProxy::HideBanner() {}

// This is the live list: appends through the reference stay until SetParametersFiller replaces the
// whole list, dropping them.
ParametersFillerList& FakeAdsManagerProxy::ParametersFiller() { return m_parametersFiller; }
void FakeAdsManagerProxy::SetParametersFiller(ParametersFillerList fillers) { m_parametersFiller = std::move(fillers); }

void FakeAdsManagerProxy::CustomEvent(const std::string&, std::optional<AnalyticsParameters>, AnalyticsType) {}

}  // namespace Zarvo::CoreProxy
