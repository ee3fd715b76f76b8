#include "ads/analytics/SocialAnalyticsManager.h"

#include "ads/sdk/LocalAnalyticsService.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

void SocialAnalyticsManager::Inject(Engine::DiContainer& container) { m_sdk = container.Resolve<SocialAnalyticsSdk>(); }

void SocialAnalyticsManager::SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) {
    if (m_sdk) m_sdk->Record(customEvent, customEventParams);
}

void SocialAnalyticsManager::Reflect(Engine::TypeBuilder<SocialAnalyticsManager>&) {}

void SocialAnalyticsManager::Awake() { Activate(); }

void SocialAnalyticsManager::OnApplicationPause(bool paused) {
    if (!paused) Activate();
}

// The service counts app activations itself; it needs to be initialised first, which here completes at
// once (a real one calls back later).
void SocialAnalyticsManager::Activate() {
    if (!m_sdk) return;
    if (!m_sdk->IsInitialized()) m_sdk->Initialize();
    m_sdk->RecordActivation();
}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::SocialAnalyticsManager)
