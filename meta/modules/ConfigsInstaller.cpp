/*
 * Makes a list of settings assets resolvable from a container. The member overload passes its own
 * list and a label holding its name to the static overload, which LoadingModuleConfig also calls
 * with its own records. Each asset is looked up by its dynamic class in the ContractBindings
 * registry, so registration must come first.
 */
#include "meta/modules/ConfigsInstaller.h"

#include <stdexcept>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "meta/modules/ContractBindings.h"

namespace Zarvo::Meta::Core {

void ConfigsInstaller::Reflect(Engine::TypeBuilder<ConfigsInstaller>& builder) {
    builder.Field("_configs", &ConfigsInstaller::_configs);
}

ConfigsInstaller::~ConfigsInstaller() = default;

void ConfigsInstaller::InstallBindings(Engine::DiContainer& container) {
    InstallBindings(container, _configs, "ConfigsInstaller '" + name() + "'");
}

void ConfigsInstaller::InstallBindings(Engine::DiContainer& container, const Configs& configs,
                                       const std::string& owner) {
    for (const std::shared_ptr<Engine::ScriptableAsset>& config : configs) {
        if (!config) continue;
        if (!ContractBindings::Bind(container, *config)) {
            const Engine::ScriptableAsset& asset = *config;
            // Records earlier in the list stay bound and queued when this throws, since nothing is
            // rolled back.
            throw std::logic_error(owner + ": settings record " + Engine::TypeRegistry::DisplayName(typeid(asset)) +
                                   " (" + config->guid() + ") lists no contracts to be bound under (META_CONTRACTS "
                                   "next to its class)");
        }
        container.QueueForInject(config);
    }
}

}  // namespace Zarvo::Meta::Core

ENGINE_ASSET(Zarvo::Meta::Core::ConfigsInstaller)
