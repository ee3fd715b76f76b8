#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Zarvo::CoreProxy {

// The only way game and meta code reaches advertising. Whatever serves it may have no ads at all,
// so callers never depend on a callback arriving.
class IAdsProxy {
public:
    // Each callback may be empty; an empty one is never called.
    using Callback = std::function<void()>;

    virtual ~IAdsProxy() = default;

    // Raised with true when a rewarded video became available, false when it stopped being.
    virtual Engine::Event<bool>& EventOnRewardedVideoAvailabilityChanged() = 0;
    virtual Engine::Event<>& EventOnRewardedVideoAdShowFailed() = 0;
    virtual Engine::Event<>& EventOnRewardedVideoAdEndedEvent() = 0;
    virtual Engine::Event<>& EventOnRewardedVideoAdStartedEvent() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialAvailable() const = 0;

    // Calls at most the callbacks it was given, and possibly none of them, ever: a caller that waits
    // for one must be able to carry on without it.
    virtual void TryShowRewardedVideo(Callback onClosed, Callback onFinished, Callback onFinishedSuccess,
                                      Callback onError, const std::string& placement) = 0;
    // Returns at once; true when an interstitial was started.
    virtual bool ShowInterstitial(const std::string& placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Zarvo::CoreProxy
