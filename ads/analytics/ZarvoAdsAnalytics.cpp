/*
 * Keeps the list of service managers and passes each event round it. An event given by name is
 * wrapped into an AnalyticsEvent with Default flags, then takes the same path as a ready-made one:
 * static parameters are merged in, and each manager decides by its flag whether to send.
 */
#include "ads/analytics/ZarvoAdsAnalytics.h"

#include <algorithm>

#include "ads/analytics/AnalyticsManager.h"
#include "engine/core/Log.h"

namespace Zarvo::Ads {

namespace {
// A function-local static is initialised on first use, so it is ready however early a dispatcher
// is constructed.
ZarvoAdsAnalytics*& LiveInstance() {
    static ZarvoAdsAnalytics* instance = nullptr;
    return instance;
}
}  // namespace

ZarvoAdsAnalytics::ZarvoAdsAnalytics() { LiveInstance() = this; }

ZarvoAdsAnalytics::~ZarvoAdsAnalytics() {
    // A later dispatcher may have taken the place; the older one must not clear it.
    if (LiveInstance() == this) LiveInstance() = nullptr;
}

ZarvoAdsAnalytics* ZarvoAdsAnalytics::Instance() { return LiveInstance(); }

void ZarvoAdsAnalytics::RegisterAnalyticsManager(AnalyticsManager& manager) {
    // A second registration is ignored, as a manager listed twice would send each event twice.
    if (std::find(m_managers.begin(), m_managers.end(), &manager) == m_managers.end()) m_managers.push_back(&manager);
}

void ZarvoAdsAnalytics::UnregisterAnalyticsManager(AnalyticsManager& manager) {
    m_managers.erase(std::remove(m_managers.begin(), m_managers.end(), &manager), m_managers.end());
}

void ZarvoAdsAnalytics::CustomEvent(const std::string& customEvent,
                                    const std::optional<CoreProxy::AnalyticsParameters>& parameters) {
    AnalyticsEvent event(customEvent);
    if (parameters) event.m_parameters = *parameters;
    CustomEvent(std::move(event), CoreProxy::AnalyticsType::Default);
}

void ZarvoAdsAnalytics::CustomEvent(AnalyticsEvent analyticsEvent, CoreProxy::AnalyticsType analyticsType) {
    if (GetStaticParamsFunc) {
        if (std::optional<CoreProxy::AnalyticsParameters> extra = GetStaticParamsFunc()) {
            for (auto& [key, value] : *extra) {
                // emplace leaves an existing key untouched, so the event's own value wins over the
                // static one.
                if (!analyticsEvent.m_parameters.emplace(key, value).second) {
                    Engine::Log::Warning("analytics: event '" + analyticsEvent.m_name +
                                         "' already has the static parameter '" + key + "'; its own value is kept");
                }
            }
        }
    }
    // A manager may unregister (be destroyed) while the event goes round: walk a copy.
    const std::vector<AnalyticsManager*> managers = m_managers;
    for (AnalyticsManager* manager : managers) {
        // The copy may hold a manager that has left since the walk began; its pointer is only
        // compared here, not followed, until the live list confirms it.
        if (std::find(m_managers.begin(), m_managers.end(), manager) == m_managers.end()) continue;
        manager->CustomEvent(analyticsEvent, analyticsType);
    }
}

}  // namespace Zarvo::Ads
