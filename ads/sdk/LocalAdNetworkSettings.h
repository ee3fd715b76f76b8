#pragma once

#include <cstdint>

#include "engine/core/Range.h"
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Ads {

// How the local ad network behaves: a stand-in for the mediation network the game would ship with, so
// that pacing, reloads, skips and failures can be seen and tested without one. Seeded: the same settings
// and the same calls give the same fills and failures on every run.
class LocalAdNetworkSettings : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<LocalAdNetworkSettings>& builder);

    std::uint32_t seed = 1;
    // Seconds from a load request to its answer (uniform in the range).
    Engine::FloatRange loadLatency{0.5f, 1.5f};
    // Share of load requests that fill (0..1); the rest fail with "no fill".
    float interstitialFillRate = 0.9f;
    float rewardedFillRate = 0.9f;
    float bannerFillRate = 1.0f;
    // Share of shows that fail although an ad was loaded.
    float showFailureRate = 0.0f;
    // Seconds an interstitial runs before it can be closed; seconds a rewarded video runs before it
    // grants its reward.
    float interstitialCountdown = 5.0f;
    float rewardedCountdown = 15.0f;
    // An interstitial still open this many seconds after its countdown closes itself (0: never), so a
    // run with nobody at the screen cannot stall behind one.
    float autoCloseAfter = 0.0f;
};

}  // namespace Zarvo::Ads
