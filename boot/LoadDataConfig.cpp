/*
 * Reflects the module name as the asset's one authored field and turns a loader request on the
 * base class into an exception.
 */
#include "boot/LoadDataConfig.h"

#include <stdexcept>

#include "engine/reflect/TypeBuilder.h"
#include "meta/commands/ICommand.h"

namespace Game {

void LoadDataConfig::Reflect(Engine::TypeBuilder<LoadDataConfig>& builder) {
    builder.Field("moduleName", &LoadDataConfig::moduleName);
}

LoadDataConfig::~LoadDataConfig() = default;

// Throws instead of returning null, so a base asset used directly stops at this call.
std::shared_ptr<Zarvo::Meta::Core::ICommand> LoadDataConfig::GetRunnable() {
    throw std::logic_error("LoadDataConfig '" + name() + "' for module '" + moduleName +
                           "' has no GetRunnable: use an asset type derived from LoadDataConfig that loads the data");
}

}  // namespace Game

ENGINE_ASSET(Game::LoadDataConfig)
