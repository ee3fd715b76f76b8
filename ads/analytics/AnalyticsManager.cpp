/*
 * Carries an event from the dispatcher to one service and keeps that service's exceptions away
 * from the caller. Start puts the manager on the dispatcher's list; both CustomEvent overloads
 * then go through SafeSend to the derived class's SendEvent. The dispatcher holds plain pointers,
 * so a registered manager must leave the list before it dies.
 */
#include "ads/analytics/AnalyticsManager.h"

#include <exception>

#include "ads/analytics/ZarvoAdsAnalytics.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Zarvo::Ads {

AnalyticsManager::~AnalyticsManager() {
    // Catches a manager that dies while still registered; after OnDestroy the flag is false and
    // nothing is left to do.
    if (m_registered) {
        if (ZarvoAdsAnalytics* dispatcher = ZarvoAdsAnalytics::Instance()) dispatcher->UnregisterAnalyticsManager(*this);
    }
}

std::string AnalyticsManager::FlagName(CoreProxy::AnalyticsType flag) {
    using CoreProxy::AnalyticsType;
    switch (flag) {
    case AnalyticsType::Social: return "social";
    case AnalyticsType::AppMetrics: return "appmetrics";
    case AnalyticsType::AppPlatform: return "appplatform";
    case AnalyticsType::Attribution: return "attribution";
    case AnalyticsType::ProductAnalytics: return "productanalytics";
    case AnalyticsType::UA: return "ua";
    case AnalyticsType::Default: return "default";
    case AnalyticsType::All: return "all";
    }
    // A combination without a name of its own comes out as its number, so Social | AppMetrics
    // gives "3".
    return std::to_string(static_cast<int>(flag));
}

void AnalyticsManager::Start() {
    if (ZarvoAdsAnalytics* dispatcher = ZarvoAdsAnalytics::Instance()) {
        dispatcher->RegisterAnalyticsManager(*this);
        m_registered = true;
    } else {
        Engine::Log::Warning("analytics: '" + gameObject().name() + "' found no analytics dispatcher; its " +
                             FlagName(AnalyticsType()) + " events go nowhere");
    }
}

void AnalyticsManager::OnDestroy() {
    if (!m_registered) return;
    if (ZarvoAdsAnalytics* dispatcher = ZarvoAdsAnalytics::Instance()) dispatcher->UnregisterAnalyticsManager(*this);
    m_registered = false;
}

void AnalyticsManager::CustomEvent(const AnalyticsEvent& analyticsEvent, CoreProxy::AnalyticsType analyticsType) {
    const CoreProxy::AnalyticsType own = AnalyticsType();
    // All of the manager's own bits must be set. Default is 19, so AppMetrics (2) passes as 19 & 2
    // = 2, while Attribution (8) gives 0 and is skipped.
    if ((analyticsType & own) != own) return;
    // The log line is written only when the service did not throw.
    if (!SafeSend(analyticsEvent.m_name, analyticsEvent.m_parameters)) return;
    Engine::Log::Info("[event_" + FlagName(own) + "] " + analyticsEvent.ToString());
}

void AnalyticsManager::CustomEvent(const std::string& customEvent,
                                   const CoreProxy::AnalyticsParameters& customEventParams) {
    SafeSend(customEvent, customEventParams);
}

bool AnalyticsManager::SafeSend(const std::string& customEvent,
                                const CoreProxy::AnalyticsParameters& customEventParams) {
    try {
        SendEvent(customEvent, customEventParams);
        return true;
    } catch (const std::exception& e) {
        if (!m_reportedFailure) {
            // Nothing sets this back, so one failure silences the later ones for the manager's
            // whole life.
            m_reportedFailure = true;
            Engine::Log::Error("analytics: the " + FlagName(AnalyticsType()) + " service failed on '" + customEvent +
                               "': " + e.what() + " (further failures of this service are not logged)");
        }
        return false;
    }
}

}  // namespace Zarvo::Ads
