#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/analytics/AnalyticsEvent.h"
#include "ads/core_proxy/AnalyticsType.h"

namespace Zarvo::Ads {

class AnalyticsManager;

// Hands every analytics event to each registered service manager, which sends it on when the event's
// flags include its own. One lives for the run, created with the ads objects; `Instance` reaches it from
// its creation on. Events sent before a manager registered do not reach it; nothing is queued.
class ZarvoAdsAnalytics {
public:
    using StaticParamsFunc = std::function<std::optional<CoreProxy::AnalyticsParameters>()>;

    ZarvoAdsAnalytics();
    ~ZarvoAdsAnalytics();
    ZarvoAdsAnalytics(const ZarvoAdsAnalytics&) = delete;
    ZarvoAdsAnalytics& operator=(const ZarvoAdsAnalytics&) = delete;

    // The live dispatcher, or null.
    static ZarvoAdsAnalytics* Instance();

    void RegisterAnalyticsManager(AnalyticsManager& manager);
    void UnregisterAnalyticsManager(AnalyticsManager& manager);
    const std::vector<AnalyticsManager*>& managers() const { return m_managers; }

    // An event by name with a copy of `parameters` (none when absent), flags Default.
    void CustomEvent(const std::string& customEvent, const std::optional<CoreProxy::AnalyticsParameters>& parameters);
    // Adds the static parameters, then every manager in registration order gets the event.
    void CustomEvent(AnalyticsEvent analyticsEvent, CoreProxy::AnalyticsType analyticsType);

    // Parameters for every event; not set by the game. A key the event already has is skipped with a
    // warning (it used to abort the event).
    StaticParamsFunc GetStaticParamsFunc;

private:
    std::vector<AnalyticsManager*> m_managers;
};

}  // namespace Zarvo::Ads
