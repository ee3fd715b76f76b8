#pragma once

#include <string>

#include "ads/mediation/AdManager.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class IPrefs;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Ads {

// The ads facade the ads proxy calls: the ad manager's operations, plus the "no_ads" switch (a stored
// preference integer; non-zero turns interstitials and the banner off, rewarded videos stay).
class ZarvoAdsManager : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr const char* kNoAdsKey = "no_ads";

    static void Reflect(Engine::TypeBuilder<ZarvoAdsManager>& builder);
    ~ZarvoAdsManager() override;

    // The live facade, or null.
    static ZarvoAdsManager* Instance();

    void Inject(Engine::DiContainer& container) override;

    bool IsNoAds() const;
    bool IsInterstitialAvailable() const;
    bool ShowInterstitial(const std::string& placement);
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(AdManager::Action closedCommonAction, AdManager::Action finishedCommonAction,
                           AdManager::Action finishedSuccessAction, AdManager::ErrorAction errorAction,
                           const std::string& placement);
    void ShowBanner();
    void HideBanner();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AdManager* Manager() const;

    Engine::IPrefs* m_prefs = nullptr;
};

}  // namespace Zarvo::Ads
