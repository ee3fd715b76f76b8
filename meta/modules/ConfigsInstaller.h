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

// Installs a list of configuration assets authored in the editor, so that code finds each one by its
// class or by any interface it lists (META_CONTRACTS next to its class).
class ConfigsInstaller : public Engine::ScriptableAsset, public Engine::Installer {
public:
    using Configs = std::vector<std::shared_ptr<Engine::ScriptableAsset>>;

    static void Reflect(Engine::TypeBuilder<ConfigsInstaller>& builder);
    ~ConfigsInstaller() override;

    void InstallBindings(Engine::DiContainer& container) override;

    // In array order: binds each asset under its own class and its listed interfaces, then queues it for
    // injection; empty slots are skipped. An asset whose class lists nothing could never be found, so it
    // is a std::logic_error naming the asset and `owner` (who authored the list).
    static void InstallBindings(Engine::DiContainer& container, const Configs& configs,
                                const std::string& owner = "ConfigsInstaller");

    Configs _configs;
};

}  // namespace Zarvo::Meta::Core
