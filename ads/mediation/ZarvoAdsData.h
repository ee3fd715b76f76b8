#pragma once

#include <string>

#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Ads {

// The ads settings record, authored in the content: the services' keys and ids (deployment settings,
// never in code and never logged) and the pacing of interstitials.
class ZarvoAdsData : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<ZarvoAdsData>& builder);

    std::string BundleID;               // application id handed to the attribution service
    std::string AppstoreAppID;          // the other store's id; not read here
    std::string AttributionAndroidKey;  // attribution developer key
    std::string AttributionIosKey;      // not read on this platform
    std::string MediationAndroidKey;    // ad-mediation app key
    std::string MediationIosKey;        // not read on this platform
    std::string AdNetworkIosApplicationId;
    std::string AdNetworkAndroidApplicationId;

    // Seconds of play between interstitials.
    float InterstitialTimeout = 30.0f;
    // Wait before reloading an interstitial after a failed load, and the most reloads in a row.
    int InterstitialReloadTimeoutSec = 5;
    int InterstitialReloadMaxAttempts = 100;
    // A rewarded video the network has not reported back on after this many seconds of real time counts
    // as ended, so one lost callback cannot refuse every later offer until a restart (0: wait forever).
    float RewardedShowWatchdogSec = 120.0f;
};

}  // namespace Zarvo::Ads
