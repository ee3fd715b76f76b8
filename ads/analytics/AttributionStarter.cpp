/*
 * Configures and initialises the attribution SDK once the component starts. Inject must have
 * supplied the SDK by then; without it Start does nothing, and without the settings record it only
 * warns.
 */
#include "ads/analytics/AttributionStarter.h"

#include "ads/mediation/ZarvoAdsData.h"
#include "ads/sdk/AttributionSdk.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace Zarvo::Ads {

void AttributionStarter::Reflect(Engine::TypeBuilder<AttributionStarter>& builder) {
    builder.Field("m_zarvoAdsData", &AttributionStarter::m_zarvoAdsData);
}

void AttributionStarter::Inject(Engine::DiContainer& container) { m_sdk = container.Resolve<AttributionSdk>(); }

void AttributionStarter::Start() {
    if (!m_sdk) return;
    if (!m_zarvoAdsData) {
        Engine::Log::Warning("attribution: '" + gameObject().name() +
                             "' has no ads settings record (m_zarvoAdsData); the attribution service is not started");
        return;
    }
    // The key and app id are set before InitSdk, so the SDK has both when it initialises. The key
    // is passed a second time there, along with this object's name.
    m_sdk->SetDeveloperKey(m_zarvoAdsData->AttributionAndroidKey);
    m_sdk->SetAppId(m_zarvoAdsData->BundleID);
    m_sdk->InitSdk(m_zarvoAdsData->AttributionAndroidKey, gameObject().name());
}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::AttributionStarter)
