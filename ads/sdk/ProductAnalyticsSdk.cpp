/*
 * Adds an optional collector to the journaling base class: recorded lines are queued in an
 * uploader once one exists, and Step drives its sending.
 */
#include "ads/sdk/ProductAnalyticsSdk.h"

#include <utility>

namespace Zarvo::Ads {

ProductAnalyticsSdk::ProductAnalyticsSdk(std::string dataFolder, Engine::IPrefs& prefs, Engine::IHttpClient* http,
                                         CollectorUploader::Settings collector)
    : LocalAnalyticsService("product_analytics", std::move(dataFolder)),
      m_prefs(prefs),
      m_http(http),
      m_collector(std::move(collector)) {}

ProductAnalyticsSdk::~ProductAnalyticsSdk() = default;

void ProductAnalyticsSdk::Initialize(const std::string& endpoint, const std::string& apiKey) {
    // Qualified because the two-argument overload here hides the base one.
    LocalAnalyticsService::Initialize();
    if (!endpoint.empty()) m_collector.url = endpoint;
    if (!apiKey.empty()) m_collector.apiKey = apiKey;
    // The uploader is built at most once, after the overrides above are applied; a repeated call
    // keeps the existing one and its queue.
    if (m_http && !m_collector.url.empty() && !m_uploader) {
        m_uploader = std::make_unique<CollectorUploader>(m_collector, m_prefs, *m_http);
    }
}

void ProductAnalyticsSdk::Forward(const std::string& eventLine) {
    // Without an uploader the event stays in the journal only.
    if (m_uploader) m_uploader->Enqueue(eventLine);
}

void ProductAnalyticsSdk::Step(float realSeconds) {
    if (m_uploader) m_uploader->Step(realSeconds);
}

}  // namespace Zarvo::Ads
