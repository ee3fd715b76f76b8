/*
 * Sits between the ads proxy and the ad manager. Each ad call looks the manager up afresh and
 * forwards to it, or answers false or does nothing when there is none. Showing an interstitial or
 * the banner also needs the stored no-ads switch to be off. Awake publishes the live facade and
 * OnDestroy withdraws it.
 */
#include "ads/mediation/ZarvoAdsManager.h"

#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/IPrefs.h"
#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

namespace {
Engine::Ref<ZarvoAdsManager>& LiveInstance() {
    static Engine::Ref<ZarvoAdsManager> instance;
    return instance;
}
}  // namespace

void ZarvoAdsManager::Reflect(Engine::TypeBuilder<ZarvoAdsManager>& builder) {
    builder.Method("ShowBanner", &ZarvoAdsManager::ShowBanner).Method("HideBanner", &ZarvoAdsManager::HideBanner);
}

ZarvoAdsManager::~ZarvoAdsManager() = default;

ZarvoAdsManager* ZarvoAdsManager::Instance() { return LiveInstance().Get(); }

void ZarvoAdsManager::Inject(Engine::DiContainer& container) {
    m_prefs = container.TryResolve<Engine::IPrefs>().get();
}

void ZarvoAdsManager::Awake() { LiveInstance() = this; }

void ZarvoAdsManager::OnDestroy() {
    // A later facade's Awake replaces the earlier one, so this check keeps the earlier one's
    // destruction from clearing its successor.
    if (LiveInstance().Get() == this) LiveInstance().Reset();
}

AdManager* ZarvoAdsManager::Manager() const { return AdManager::Instance(); }

// Without preferences or a stored value ads stay on. The value is read on each call, so a change
// counts from the next request.
bool ZarvoAdsManager::IsNoAds() const { return m_prefs && m_prefs->GetInt(kNoAdsKey, 0) != 0; }

bool ZarvoAdsManager::IsInterstitialAvailable() const { return Manager() && Manager()->isInterstitialReady(); }

bool ZarvoAdsManager::ShowInterstitial(const std::string& placement) {
    if (IsNoAds() || !Manager()) return false;
    return Manager()->ShowInterstitial(placement);
}

bool ZarvoAdsManager::IsRewardedVideoAvailable() const { return Manager() && Manager()->isRewardedVideoAvailable(); }

void ZarvoAdsManager::ShowRewardedVideo(AdManager::Action closedCommonAction, AdManager::Action finishedCommonAction,
                                        AdManager::Action finishedSuccessAction, AdManager::ErrorAction errorAction,
                                        const std::string& placement) {
    if (!Manager()) return;
    Manager()->ShowRewardedVideo(std::move(closedCommonAction), std::move(finishedCommonAction),
                                 std::move(finishedSuccessAction), std::move(errorAction), placement);
}

void ZarvoAdsManager::ShowBanner() {
    if (IsNoAds() || !Manager()) return;
    Manager()->ShowBanner();
}

// Ignores the no-ads switch, so a banner already up when the switch is set can still be taken
// down.
void ZarvoAdsManager::HideBanner() {
    if (Manager()) Manager()->HideBanner();
}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::ZarvoAdsManager)
