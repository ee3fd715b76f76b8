/*
 * Plays an ad network with timers and seeded random draws. Init and the load calls put entries in
 * m_loads; Step counts them down, and FinishLoad rolls whether an ad arrives. A show call uses up
 * a ready ad and fills m_shown, which blocks other full-screen ads until Close empties it. State
 * changes at once but its notification waits in m_queued for a later Step, so a ready flag can be
 * true before listeners hear of it.
 */
#include "ads/sdk/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

namespace Zarvo::Ads {

namespace {
// Gives the unit's slot in m_initialised, which has three entries in enumerator order; another
// unit needs a larger array.
int Index(LocalAdNetwork::AdUnit unit) { return static_cast<int>(unit); }
}  // namespace

// The seed is read from m_settings, not from the moved-from parameter; this relies on m_settings
// being declared before m_random.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : m_settings(std::move(settings)), m_random(m_settings.seed) {}

void LocalAdNetwork::Init(const std::string& appKey, AdUnit unit) {
    if (appKey.empty()) return;  // a network refuses to start without its key; nothing loads
    // A repeated Init must not start the unit again.
    if (m_initialised[Index(unit)]) return;
    m_initialised[Index(unit)] = true;
    if (unit == AdUnit::RewardedVideo) StartLoad(AdUnit::RewardedVideo);
}

bool LocalAdNetwork::initialised(AdUnit unit) const { return m_initialised[Index(unit)]; }

void LocalAdNetwork::LoadInterstitial() {
    if (!initialised(AdUnit::Interstitial)) {
        Queue([this] { m_events.interstitialLoadFailed.Invoke(AdError{kNotInitialised, "interstitial not initialised"}); });
        return;
    }
    // A second request is dropped without a notification of its own; the load already running or
    // finished answers for both.
    if (m_interstitialReady || Loading(AdUnit::Interstitial)) return;
    StartLoad(AdUnit::Interstitial);
}

void LocalAdNetwork::ShowInterstitial(const std::string& placement) {
    // Checked before the ready flag is touched, so a refused show does not use up the loaded ad.
    if (m_shown) {
        Queue([this] { m_events.interstitialShowFailed.Invoke(AdError{kAlreadyShowing, "an ad is already showing"}); });
        return;
    }
    // A unit that was never initialised ends here too, as nothing can have loaded for it.
    if (!m_interstitialReady) {
        Queue([this] { m_events.interstitialShowFailed.Invoke(AdError{kNothingLoaded, "no interstitial loaded"}); });
        return;
    }
    m_interstitialReady = false;  // an interstitial is used up by showing it, whatever happens next
    // No new load starts after a failed show; the caller has to ask with LoadInterstitial, unlike
    // the rewarded video, which reloads itself.
    if (Roll(m_settings.showFailureRate)) {
        Queue([this] { m_events.interstitialShowFailed.Invoke(AdError{kShowFailed, "the interstitial failed to show"}); });
        return;
    }
    m_shown = ShownAd{AdUnit::Interstitial, placement, m_settings.interstitialCountdown, 0.0f, false};
    Queue([this] {
        m_events.interstitialOpened.Invoke();
        m_events.interstitialShowSucceeded.Invoke();
    });
}

void LocalAdNetwork::ShowRewardedVideo(const std::string& placement) {
    if (m_shown) {
        Queue([this] { m_events.rewardedVideoShowFailed.Invoke(AdError{kAlreadyShowing, "an ad is already showing"}); });
        return;
    }
    if (!m_rewardedReady) {
        Queue([this] { m_events.rewardedVideoShowFailed.Invoke(AdError{kNothingLoaded, "no rewarded video loaded"}); });
        return;
    }
    m_rewardedReady = false;
    // Queued ahead of the show's outcome, so listeners learn that the video is gone before they
    // hear that it opened or failed.
    Queue([this] { m_events.rewardedVideoAvailabilityChanged.Invoke(false); });
    if (Roll(m_settings.showFailureRate)) {
        Queue([this] { m_events.rewardedVideoShowFailed.Invoke(AdError{kShowFailed, "the rewarded video failed to show"}); });
        StartLoad(AdUnit::RewardedVideo);
        return;
    }
    m_shown = ShownAd{AdUnit::RewardedVideo, placement, m_settings.rewardedCountdown, 0.0f, false};
    Queue([this] {
        m_events.rewardedVideoOpened.Invoke();
        m_events.rewardedVideoStarted.Invoke();
    });
}

void LocalAdNetwork::LoadBanner() {
    if (!initialised(AdUnit::Banner)) {
        Queue([this] { m_events.bannerLoadFailed.Invoke(AdError{kNotInitialised, "banner not initialised"}); });
        return;
    }
    m_bannerShown = true;  // a loaded banner shows at once, as the network's banner does
    // The load is skipped for a banner already loaded, so calling again only makes it visible and
    // raises no second bannerLoaded.
    if (m_bannerLoaded || Loading(AdUnit::Banner)) return;
    StartLoad(AdUnit::Banner);
}

void LocalAdNetwork::DisplayBanner() { m_bannerShown = true; }

// Hiding during a load does not cancel it: bannerLoaded is still raised, but the banner stays
// invisible until DisplayBanner or LoadBanner.
void LocalAdNetwork::HideBanner() { m_bannerShown = false; }

bool LocalAdNetwork::CanClose() const {
    if (!m_shown) return false;
    return m_shown->unit == AdUnit::RewardedVideo || m_shown->countdown <= 0.0f;
}

void LocalAdNetwork::Close() {
    if (!CanClose()) return;
    // The unit is copied out because the reset below destroys the shown ad.
    const AdUnit unit = m_shown->unit;
    m_shown.reset();
    if (unit == AdUnit::Interstitial) {
        Queue([this] { m_events.interstitialClosed.Invoke(); });
    } else {
        // A reward earned just before closing is already in the queue, so it is heard before these
        // two.
        Queue([this] {
            m_events.rewardedVideoEnded.Invoke();
            m_events.rewardedVideoClosed.Invoke();
        });
        StartLoad(AdUnit::RewardedVideo);
    }
}

void LocalAdNetwork::Click() {
    if (!m_shown) return;
    if (m_shown->unit == AdUnit::Interstitial) {
        Queue([this] { m_events.interstitialClicked.Invoke(); });
    } else {
        // The placement is captured by value, since the ad may be closed before the notification
        // is raised.
        Queue([this, placement = m_shown->placement] { m_events.rewardedVideoClicked.Invoke(placement); });
    }
}

void LocalAdNetwork::ClickBanner() {
    if (!bannerVisible()) return;
    Queue([this] { m_events.bannerClicked.Invoke(); });
}

void LocalAdNetwork::Step(float realSeconds) {
    // Only what was queued before this Step is raised: what the loads and the countdown finish now
    // answers in the next one.
    std::vector<std::function<void()>> due = std::move(m_queued);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // notifications go in.
    m_queued.clear();
    // A pause or a zero step freezes only the timers; notifications already due are still raised
    // below.
    if (!m_paused && realSeconds > 0.0f) {
        for (PendingLoad& load : m_loads) load.remaining -= realSeconds;
        // Finish in request order; a load may queue notifications but never starts another here.
        std::vector<PendingLoad> loads = std::move(m_loads);
        // Unfinished loads are put back one by one, which keeps their request order.
        m_loads.clear();
        for (const PendingLoad& load : loads) {
            if (load.remaining <= 0.0f) {
                FinishLoad(load.unit);
            } else {
                m_loads.push_back(load);
            }
        }
        if (m_shown) {
            m_shown->elapsed += realSeconds;
            const bool wasCounting = m_shown->countdown > 0.0f;
            m_shown->countdown = std::max(0.0f, m_shown->countdown - realSeconds);
            // True only in the step where the countdown reaches zero, so the reward is given once.
            // With 0.1 seconds left and a step of 0.25, the countdown is clamped to 0 and the
            // reward is queued.
            if (wasCounting && m_shown->countdown <= 0.0f && m_shown->unit == AdUnit::RewardedVideo) {
                m_shown->rewarded = true;
                Queue([this, placement = m_shown->placement] { m_events.rewardedVideoRewarded.Invoke(placement); });
            }
            // With a countdown of 5 and autoCloseAfter of 3, the interstitial closes itself about
            // 8 seconds after opening; at 0 or below it waits for the player.
            if (m_shown->unit == AdUnit::Interstitial && m_settings.autoCloseAfter > 0.0f &&
                m_shown->elapsed >= m_settings.interstitialCountdown + m_settings.autoCloseAfter) {
                Close();
            }
        }
    }
    // Handlers may call back into the network: what they queue goes to m_queued, not to the list
    // being walked, and is raised in the next Step.
    for (const std::function<void()>& notification : due) notification();
}

void LocalAdNetwork::Queue(std::function<void()> notification) { m_queued.push_back(std::move(notification)); }

// Rates of 0 and 1 are certain and take no draw from m_random, so changing a rate to or from them
// shifts the later seeded results.
bool LocalAdNetwork::Roll(float probability) {
    if (probability <= 0.0f) return false;
    if (probability >= 1.0f) return true;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random) < probability;
}

// Negative bounds are raised to 0, and a reversed range collapses to its max: min 3 and max 1 give
// 1 second each time.
float LocalAdNetwork::Latency() {
    const float low = std::max(0.0f, std::min(m_settings.loadLatency.min, m_settings.loadLatency.max));
    const float high = std::max(low, m_settings.loadLatency.max);
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(m_random);
}

// Holds each unit to one pending load, so one request cannot produce two results.
void LocalAdNetwork::StartLoad(AdUnit unit) {
    if (Loading(unit)) return;
    m_loads.push_back(PendingLoad{unit, Latency()});
}

bool LocalAdNetwork::Loading(AdUnit unit) const {
    return std::any_of(m_loads.begin(), m_loads.end(), [unit](const PendingLoad& load) { return load.unit == unit; });
}

// Each finished load gets one roll against its fill rate. Without a fill, an interstitial or
// banner stays unloaded until the caller asks again.
void LocalAdNetwork::FinishLoad(AdUnit unit) {
    switch (unit) {
    case AdUnit::Interstitial:
        if (Roll(m_settings.interstitialFillRate)) {
            m_interstitialReady = true;
            Queue([this] { m_events.interstitialReady.Invoke(); });
        } else {
            Queue([this] { m_events.interstitialLoadFailed.Invoke(AdError{kNoFill, "no fill"}); });
        }
        break;
    case AdUnit::RewardedVideo:
        if (Roll(m_settings.rewardedFillRate)) {
            m_rewardedReady = true;
            Queue([this] { m_events.rewardedVideoAvailabilityChanged.Invoke(true); });
        } else {
            // A network keeps trying for videos on its own; availability stays false meanwhile.
            m_loads.push_back(PendingLoad{AdUnit::RewardedVideo, Latency()});
        }
        break;
    case AdUnit::Banner:
        if (Roll(m_settings.bannerFillRate)) {
            m_bannerLoaded = true;
            Queue([this] { m_events.bannerLoaded.Invoke(); });
        } else {
            Queue([this] { m_events.bannerLoadFailed.Invoke(AdError{kNoFill, "no fill"}); });
        }
        break;
    }
}

}  // namespace Zarvo::Ads
