#include "boot/LoaderConfigsRegistration.h"

#include <stdexcept>
#include <string>

#include "ads/core_proxy/CoreProxyInstaller.h"
#include "engine/assets/Resources.h"
#include "engine/di/ProjectContext.h"
#include "meta/modules/LoaderConfigs.h"

namespace Game {

using Zarvo::Meta::Core::LoaderConfigs;

void LoaderConfigsRegistration::ProjectContextRegistration(Engine::ProjectContext& project) {
    project.AddPreInstallHook(&LoaderConfigsRegistration::OnPreInstallProjectContext);
}

void LoaderConfigsRegistration::OnPreInstallProjectContext(Engine::ProjectContext& project) {
    std::shared_ptr<LoaderConfigs> configs = Engine::Resources::Load<LoaderConfigs>(LoaderConfigs::ResourceName);
    if (!configs) {
        throw std::runtime_error(std::string("the content has no loader configuration: no asset of address '") +
                                 LoaderConfigs::ResourceName +
                                 "' (a LoaderConfigs config asset listed in content/assets.json)");
    }
    project.InsertInstaller(0, configs);
    // The framework's shared services come right after the modules' own bindings; an ads proxy installer
    // among the template installers then replaces the inert proxy.
    project.InsertInstaller(1, std::make_shared<Zarvo::CoreProxy::CoreProxyInstaller>());
    for (const std::string& prefabGuid : configs->TemplateInstallers()) project.AddTemplateInstaller(prefabGuid);
}

}  // namespace Game
