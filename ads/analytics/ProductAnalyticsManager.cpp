#include "ads/analytics/ProductAnalyticsManager.h"

#include "ads/sdk/ProductAnalyticsSdk.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

void ProductAnalyticsManager::Inject(Engine::DiContainer& container) { m_sdk = container.Resolve<ProductAnalyticsSdk>(); }

void ProductAnalyticsManager::SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) {
    if (m_sdk) m_sdk->Record(customEvent, customEventParams);
}

void ProductAnalyticsManager::Reflect(Engine::TypeBuilder<ProductAnalyticsManager>& builder) {
    builder.Field("ProductAnalyticsAndroidKey", &ProductAnalyticsManager::ProductAnalyticsAndroidKey)
        .Field("ProductAnalyticsIosKey", &ProductAnalyticsManager::ProductAnalyticsIosKey);
}

void ProductAnalyticsManager::Awake() {
    if (!m_sdk) return;
    // The collector's endpoint is a deployment setting (the analytics settings asset); the key is ours.
    m_sdk->Initialize(std::string(), ProductAnalyticsAndroidKey);
    m_sdk->SetLogging(true);
    m_sdk->EnableAutoSessionEvents(true);
}

// The service sends its batches on real time, paused or not, as a background SDK would.
void ProductAnalyticsManager::Update() {
    if (m_sdk) m_sdk->Step(Engine::Time::unscaledDeltaTime());
}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::ProductAnalyticsManager)
