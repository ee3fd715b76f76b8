#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Installer.h"
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class LoadingModuleConfig;

// Which modules exist and how each loads: one loading config per module, in load order, the module shown
// when boot completes, and extra installer templates (prefab GUIDs) for the project container. Authored as
// the configuration asset found in the resources under "LoaderConfigs"; it installs into the project
// container before the first scene loads.
class LoaderConfigs : public Engine::ScriptableAsset, public Engine::Installer {
public:
    static constexpr const char* ResourceName = "LoaderConfigs";

    static void Reflect(Engine::TypeBuilder<LoaderConfigs>& builder);
    LoaderConfigs();
    ~LoaderConfigs() override;

    const std::shared_ptr<LoadingModuleConfig>& MainModuleConfig() const { return m_mainModuleConfig; }
    void SetMainModuleConfig(std::shared_ptr<LoadingModuleConfig> config) { m_mainModuleConfig = std::move(config); }
    const std::vector<std::shared_ptr<LoadingModuleConfig>>& Configs() const { return m_configs; }
    const std::vector<std::string>& TemplateInstallers() const { return m_templateInstallers; }

    // In this order: this asset itself; the ModulesController as a single instance; every module's settings
    // records, config by config; every module's installer, config by config; every config queued for
    // injection (which queues its validator). So a module's installer can rely on every module's settings
    // records being bound. The framework's shared services are installed by their own installer.
    void InstallBindings(Engine::DiContainer& container) override;

    std::shared_ptr<LoadingModuleConfig> m_mainModuleConfig;
    std::vector<std::shared_ptr<LoadingModuleConfig>> m_configs;
    std::vector<std::string> m_templateInstallers;
};

}  // namespace Zarvo::Meta::Core
