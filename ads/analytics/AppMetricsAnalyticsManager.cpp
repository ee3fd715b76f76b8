/*
 * Passes events on to the AppMetricsSdk from the container, names and parameters unchanged.
 */
#include "ads/analytics/AppMetricsAnalyticsManager.h"

#include "ads/sdk/LocalAnalyticsService.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

void AppMetricsAnalyticsManager::Inject(Engine::DiContainer& container) { m_sdk = container.Resolve<AppMetricsSdk>(); }

void AppMetricsAnalyticsManager::SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) {
    // Without an SDK this returns normally, so the base class still treats the event as sent and
    // logs it.
    if (m_sdk) m_sdk->Record(customEvent, customEventParams);
}

void AppMetricsAnalyticsManager::Reflect(Engine::TypeBuilder<AppMetricsAnalyticsManager>&) {}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::AppMetricsAnalyticsManager)
