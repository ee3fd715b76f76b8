/*
 * Turns one module's settings into container bindings and answers whether its template can be
 * loaded. Installing is split in three so that a caller can bind the settings records of many
 * modules before it runs the first installer; Init follows when the container injects the config
 * and passes the validator on.
 */
#include "meta/modules/LoadingModuleConfig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "meta/modules/ConfigsInstaller.h"
#include "meta/modules/ModuleShowValidator.h"
#include "meta/modules/ScriptableModuleInstaller.h"

namespace Zarvo::Meta::Core {

void LoadingModuleConfig::Reflect(Engine::TypeBuilder<LoadingModuleConfig>& builder) {
    // All is 2 | 4 = 6, so HasMode accepts either flag for it. HasMode(Mode::Nothing) is false
    // even for a config in that mode, because masking with 0 gives 0.
    Engine::EnumType<Mode>({{"Nothing", Mode::Nothing},
                            {"LoadOnStart", Mode::LoadOnStart},
                            {"UnloadOnHide", Mode::UnloadOnHide},
                            {"All", Mode::All}});
    builder.Field("m_validator", &LoadingModuleConfig::m_validator)
        .Field("m_installer", &LoadingModuleConfig::m_installer)
        .Field("m_configs", &LoadingModuleConfig::m_configs)
        .Field("m_name", &LoadingModuleConfig::m_name)
        .Field("m_loadMode", &LoadingModuleConfig::m_loadMode)
        .Field("m_scenes", &LoadingModuleConfig::m_scenes)
        .Field("m_moduleTemplateInstallerRef", &LoadingModuleConfig::m_moduleTemplateInstallerRef);
}

LoadingModuleConfig::LoadingModuleConfig() = default;
LoadingModuleConfig::~LoadingModuleConfig() = default;
// A copy shares the validator, installer and settings records with its source, but has its own
// name, mode, scene list and template reference.
LoadingModuleConfig::LoadingModuleConfig(const LoadingModuleConfig&) = default;
LoadingModuleConfig& LoadingModuleConfig::operator=(const LoadingModuleConfig&) = default;

bool LoadingModuleConfig::IsAssetRefValid(const Engine::AssetDatabase* assets) const {
    // The null test must come before the last one, which dereferences `assets`.
    return !m_moduleTemplateInstallerRef.guid().empty() && assets && m_moduleTemplateInstallerRef.RuntimeKeyIsValid(*assets);
}

void LoadingModuleConfig::InstallConfigs(Engine::DiContainer& container) const {
    ConfigsInstaller::InstallBindings(container, m_configs, "LoadingModuleConfig '" + m_name + "'");
}

void LoadingModuleConfig::InstallBindings(Engine::DiContainer& container) const {
    if (m_installer) m_installer->InstallBindings(container);
}

void LoadingModuleConfig::Init(Engine::DiContainer& container) {
    if (m_validator) container.QueueForInject(m_validator);
}

}  // namespace Zarvo::Meta::Core

ENGINE_RECORD_AS(Zarvo::Meta::Core::LoadingModuleConfig::AssetReferenceModule, "LoadingModuleConfig.AssetReferenceModule")
ENGINE_ASSET(Zarvo::Meta::Core::LoadingModuleConfig)
