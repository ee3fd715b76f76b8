/*
 * Turns each parameter value into text and passes the event to the AttributionSdk from the
 * container. Without an SDK the event is dropped before any conversion.
 */
#include "ads/analytics/AttributionAnalyticsManager.h"

#include <map>

#include "ads/sdk/AttributionSdk.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

void AttributionAnalyticsManager::Inject(Engine::DiContainer& container) { m_sdk = container.Resolve<AttributionSdk>(); }

void AttributionAnalyticsManager::SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) {
    if (!m_sdk) return;
    // The attribution service takes text values only.
    std::map<std::string, std::string> values;
    // Keys come from a map and so are unique, which means emplace refuses none; an integer 5
    // arrives as "5" and a true as "true".
    for (const auto& [key, value] : customEventParams) values.emplace(key, AnalyticsEvent::ValueText(value));
    m_sdk->TrackRichEvent(customEvent, values);
}

void AttributionAnalyticsManager::Reflect(Engine::TypeBuilder<AttributionAnalyticsManager>&) {}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::AttributionAnalyticsManager)
