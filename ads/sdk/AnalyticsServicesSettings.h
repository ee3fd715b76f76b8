#pragma once

#include <string>

#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Ads {

// Where the product-analytics service sends its batches and how. The API key itself is authored on the
// product-analytics manager; neither is ever logged.
class AnalyticsServicesSettings : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<AnalyticsServicesSettings>& builder);

    // Empty: events are only journaled in the data folder.
    std::string collectorUrl;
    std::string apiKeyHeader = "X-Api-Key";
    int batchSize = 20;
    int queueLimit = 500;
    float sendInterval = 2.0f;
    float retryMin = 1.0f;
    float retryMax = 60.0f;
    int connectTimeoutMs = 3000;
    int totalTimeoutMs = 10000;
};

}  // namespace Zarvo::Ads
