#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Ads {

class AnalyticsServicesSettings;
class LocalAdNetworkSettings;
class ZarvoAdsData;

// Installs the ads module into the project container: the ad network and the analytics services, the
// dispatcher, and the real ads proxy in place of the inert one, so every later request for the ads or
// analytics proxy gets it. A configuration asset found in the resources under "ZarvoAdsProxyInstaller":
// content that has it has ads; the loader registration runs it right after the inert proxy's bindings.
class ZarvoAdsProxyInstaller : public Engine::ScriptableAsset, public Engine::Installer {
public:
    static constexpr const char* ResourceName = "ZarvoAdsProxyInstaller";

    static void Reflect(Engine::TypeBuilder<ZarvoAdsProxyInstaller>& builder);

    void InstallBindings(Engine::DiContainer& container) override;

    std::shared_ptr<ZarvoAdsData> m_zarvoAdsData;
    std::shared_ptr<LocalAdNetworkSettings> m_adNetworkSettings;
    std::shared_ptr<AnalyticsServicesSettings> m_analyticsSettings;
};

}  // namespace Zarvo::Ads
