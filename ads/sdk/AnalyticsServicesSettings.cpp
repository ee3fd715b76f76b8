/*
 * Binds the settings to their authored field names and registers the asset type.
 */
#include "ads/sdk/AnalyticsServicesSettings.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

void AnalyticsServicesSettings::Reflect(Engine::TypeBuilder<AnalyticsServicesSettings>& builder) {
    // Intervals and retry times are in seconds, the two timeouts in milliseconds.
    builder.Field("collectorUrl", &AnalyticsServicesSettings::collectorUrl)
        .Field("apiKeyHeader", &AnalyticsServicesSettings::apiKeyHeader)
        .Field("batchSize", &AnalyticsServicesSettings::batchSize)
        .Field("queueLimit", &AnalyticsServicesSettings::queueLimit)
        .Field("sendInterval", &AnalyticsServicesSettings::sendInterval)
        .Field("retryMin", &AnalyticsServicesSettings::retryMin)
        .Field("retryMax", &AnalyticsServicesSettings::retryMax)
        .Field("connectTimeoutMs", &AnalyticsServicesSettings::connectTimeoutMs)
        .Field("totalTimeoutMs", &AnalyticsServicesSettings::totalTimeoutMs);
}

}  // namespace Zarvo::Ads

// Stands outside the namespace, so the type is given by its full name.
ENGINE_ASSET(Zarvo::Ads::AnalyticsServicesSettings)
