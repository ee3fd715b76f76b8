/*
 * Lists the members of the ads settings record for the engine's reflection, pairing each with a
 * string name, and registers the record as an asset.
 */
#include "ads/mediation/ZarvoAdsData.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

// Every data member the header declares is listed, under a name equal to the member's own. A
// setting added to the header needs its own entry here as well, or reflection does not learn of
// it.
void ZarvoAdsData::Reflect(Engine::TypeBuilder<ZarvoAdsData>& builder) {
    builder.Field("BundleID", &ZarvoAdsData::BundleID)
        .Field("AppstoreAppID", &ZarvoAdsData::AppstoreAppID)
        .Field("AttributionAndroidKey", &ZarvoAdsData::AttributionAndroidKey)
        .Field("AttributionIosKey", &ZarvoAdsData::AttributionIosKey)
        .Field("MediationAndroidKey", &ZarvoAdsData::MediationAndroidKey)
        .Field("MediationIosKey", &ZarvoAdsData::MediationIosKey)
        .Field("AdNetworkIosApplicationId", &ZarvoAdsData::AdNetworkIosApplicationId)
        .Field("AdNetworkAndroidApplicationId", &ZarvoAdsData::AdNetworkAndroidApplicationId)
        .Field("InterstitialTimeout", &ZarvoAdsData::InterstitialTimeout)
        .Field("InterstitialReloadTimeoutSec", &ZarvoAdsData::InterstitialReloadTimeoutSec)
        .Field("InterstitialReloadMaxAttempts", &ZarvoAdsData::InterstitialReloadMaxAttempts)
        .Field("RewardedShowWatchdogSec", &ZarvoAdsData::RewardedShowWatchdogSec);
}

}  // namespace Zarvo::Ads

ENGINE_ASSET(Zarvo::Ads::ZarvoAdsData)
