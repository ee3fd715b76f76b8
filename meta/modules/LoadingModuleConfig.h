#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ScriptableAsset.h"
#include "meta/assets/ComponentReference.h"
#include "meta/assets/SceneLoadingSettings.h"
#include "meta/modules/TemplateModuleInstaller.h"

namespace Engine {
class AssetDatabase;
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class ModuleShowValidator;
class ScriptableModuleInstaller;

// How one module is installed and loaded: its installer and settings records, the scenes or the module
// template it is made of, and whether it loads at start and unloads when hidden. Authored as a
// configuration asset; the loader configuration lists one per module.
class LoadingModuleConfig : public Engine::ScriptableAsset {
public:
    // Flags; bit value 1 is not used. Nothing (0) names a module that loads on first show and stays.
    enum class Mode : int {
        Nothing = 0,
        LoadOnStart = 2,   // loaded by the start-up loader
        UnloadOnHide = 4,  // hiding the module unloads its template and scenes
        All = 6,
    };

    // A loadable module template whose root carries a TemplateModuleInstaller.
    class AssetReferenceModule : public ComponentReference<TemplateModuleInstaller> {
    public:
        AssetReferenceModule() = default;
        explicit AssetReferenceModule(std::string guid) : ComponentReference(std::move(guid)) {}
    };

    static void Reflect(Engine::TypeBuilder<LoadingModuleConfig>& builder);
    LoadingModuleConfig();
    ~LoadingModuleConfig() override;
    LoadingModuleConfig(const LoadingModuleConfig&);
    LoadingModuleConfig& operator=(const LoadingModuleConfig&);

    const std::string& Name() const { return m_name; }
    Mode LoadMode() const { return m_loadMode; }
    bool HasMode(Mode flag) const { return (static_cast<int>(m_loadMode) & static_cast<int>(flag)) != 0; }
    bool LoadOnStart() const { return HasMode(Mode::LoadOnStart); }
    bool UnloadOnHide() const { return HasMode(Mode::UnloadOnHide); }
    const std::vector<SceneLoadingSettings>& Scenes() const { return m_scenes; }
    const AssetReferenceModule& ModuleTemplateInstallerRef() const { return m_moduleTemplateInstallerRef; }
    // A template is named and `assets` (null: none, so no) knows it.
    bool IsAssetRefValid(const Engine::AssetDatabase* assets) const;
    const std::shared_ptr<ModuleShowValidator>& Validator() const { return m_validator; }
    const std::shared_ptr<ScriptableModuleInstaller>& Installer() const { return m_installer; }
    const std::vector<std::shared_ptr<Engine::ScriptableAsset>>& Configs() const { return m_configs; }

    // Binds each settings record under its own class and the interfaces it lists (see ContractBindings),
    // then queues it for injection. Throws std::logic_error for a record whose class lists nothing, naming
    // the record and this config.
    void InstallConfigs(Engine::DiContainer& container) const;
    // Runs the module's installer, if it has one.
    void InstallBindings(Engine::DiContainer& container) const;
    // When the container injects the config: queues its validator, if any, for injection.
    void Inject(Engine::DiContainer& container) { Init(container); }
    void Init(Engine::DiContainer& container);

    std::shared_ptr<ModuleShowValidator> m_validator;
    std::shared_ptr<ScriptableModuleInstaller> m_installer;
    std::vector<std::shared_ptr<Engine::ScriptableAsset>> m_configs;
    std::string m_name = "ModuleName";
    Mode m_loadMode = Mode::UnloadOnHide;
    std::vector<SceneLoadingSettings> m_scenes;
    AssetReferenceModule m_moduleTemplateInstallerRef;
};

}  // namespace Zarvo::Meta::Core
