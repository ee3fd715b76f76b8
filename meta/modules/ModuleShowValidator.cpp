/*
 * Registers the validator base as an asset type, with no reflected members and an out-of-line
 * destructor.
 */
#include "meta/modules/ModuleShowValidator.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void ModuleShowValidator::Reflect(Engine::TypeBuilder<ModuleShowValidator>& /*builder*/) {}

ModuleShowValidator::~ModuleShowValidator() = default;

}  // namespace Zarvo::Meta::Core

ENGINE_ASSET(Zarvo::Meta::Core::ModuleShowValidator)
