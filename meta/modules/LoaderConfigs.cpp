/*
 * Fills the container from the authored module list in separate passes over the same configs,
 * skipping null entries in each.
 */
#include "meta/modules/LoaderConfigs.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "meta/modules/ModulesController.h"

namespace Zarvo::Meta::Core {

void LoaderConfigs::Reflect(Engine::TypeBuilder<LoaderConfigs>& builder) {
    // InstallBindings does not read the main module or the template installers; it works from
    // m_configs alone.
    builder.Field("m_mainModuleConfig", &LoaderConfigs::m_mainModuleConfig)
        .Field("m_configs", &LoaderConfigs::m_configs)
        .Field("m_templateInstallers", &LoaderConfigs::m_templateInstallers);
}

LoaderConfigs::LoaderConfigs() = default;
LoaderConfigs::~LoaderConfigs() = default;

void LoaderConfigs::InstallBindings(Engine::DiContainer& container) {
    container.BindInstance(*this);
    container.Bind<ModulesController>().AsSingle();
    // A record without contracts throws out of this loop, before any module's installer has run.
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_configs) {
        if (config) config->InstallConfigs(container);
    }
    // Merged with the loop above, this would run the first config's installer before the second
    // config's records are bound.
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_configs) {
        if (config) config->InstallBindings(container);
    }
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_configs) {
        if (config) container.QueueForInject(config);
    }
}

}  // namespace Zarvo::Meta::Core

ENGINE_ASSET(Zarvo::Meta::Core::LoaderConfigs)
