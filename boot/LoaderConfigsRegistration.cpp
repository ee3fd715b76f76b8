#include "boot/LoaderConfigsRegistration.h"

#include <stdexcept>
#include <string>

#include "ads/core_proxy/CoreProxyInstaller.h"
#include "ads/proxy/ZarvoAdsProxyInstaller.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/MetaCoreInstaller.h"

namespace Game {

using Zarvo::Meta::Core::LoaderConfigs;

void LoaderConfigsRegistration::ProjectContextRegistration(Engine::ProjectContext& project) {
    project.AddPreInstallHook(&LoaderConfigsRegistration::OnPreInstallProjectContext);
}

void LoaderConfigsRegistration::OnPreInstallProjectContext(Engine::ProjectContext& project) {
    // The project's services are bound before it installs: the content comes from its asset database.
    std::shared_ptr<Engine::AssetDatabase> assets = project.container().TryResolve<Engine::AssetDatabase>();
    std::shared_ptr<LoaderConfigs> configs =
        assets && assets->FindByAddress(LoaderConfigs::ResourceName) ? assets->LoadNow<LoaderConfigs>(LoaderConfigs::ResourceName)
                                                                     : nullptr;
    if (!configs) {
        throw std::runtime_error(std::string("the content has no loader configuration: no asset of address '") +
                                 LoaderConfigs::ResourceName +
                                 "' (a LoaderConfigs config asset listed in content/assets.json)");
    }
    project.InsertInstaller(0, configs);
    // The framework's shared services come right after the modules' own bindings, with the inert ads
    // proxy that belongs with them (it lives in the ads library, which the meta layer cannot name). An
    // ads proxy installer among the later installers or the template installers then replaces it.
    project.InsertInstaller(1, std::make_shared<Zarvo::Meta::Core::MetaCoreInstaller>());
    project.InsertInstaller(2, std::make_shared<Zarvo::CoreProxy::CoreProxyInstaller>());
    // Content with an ads module replaces the inert proxy by the real one, right after it is bound.
    using Zarvo::Ads::ZarvoAdsProxyInstaller;
    if (assets && assets->FindByAddress(ZarvoAdsProxyInstaller::ResourceName)) {
        if (auto ads = assets->LoadNow<ZarvoAdsProxyInstaller>(ZarvoAdsProxyInstaller::ResourceName)) {
            project.InsertInstaller(3, ads);
        }
    }
    for (const std::string& prefabGuid : configs->TemplateInstallers()) project.AddTemplateInstaller(prefabGuid);
}

}  // namespace Game
