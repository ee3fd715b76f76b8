/*
 * Binds the local ad network's settings to string names in the engine's type builder and registers
 * the class as an asset.
 */
#include "ads/sdk/LocalAdNetworkSettings.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

void LocalAdNetworkSettings::Reflect(Engine::TypeBuilder<LocalAdNetworkSettings>& builder) {
    // Each name is written out separately from its member pointer, so renaming a member does not
    // change it, and a new setting needs its own entry here.
    builder.Field("seed", &LocalAdNetworkSettings::seed)
        .Field("loadLatency", &LocalAdNetworkSettings::loadLatency)
        .Field("interstitialFillRate", &LocalAdNetworkSettings::interstitialFillRate)
        .Field("rewardedFillRate", &LocalAdNetworkSettings::rewardedFillRate)
        .Field("bannerFillRate", &LocalAdNetworkSettings::bannerFillRate)
        .Field("showFailureRate", &LocalAdNetworkSettings::showFailureRate)
        .Field("interstitialCountdown", &LocalAdNetworkSettings::interstitialCountdown)
        .Field("rewardedCountdown", &LocalAdNetworkSettings::rewardedCountdown)
        .Field("autoCloseAfter", &LocalAdNetworkSettings::autoCloseAfter);
}

}  // namespace Zarvo::Ads

ENGINE_ASSET(Zarvo::Ads::LocalAdNetworkSettings)
