#include "game_flow/Validator.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::GameCore {

void Validator::Reflect(Engine::TypeBuilder<Validator>& builder) { builder.Base<Core::ModuleShowValidator>(); }

bool Validator::CanShow(const std::shared_ptr<Core::BaseModule::AbstractArgs>& /*args*/) { return true; }

}  // namespace Zarvo::Meta::GameCore

// Registered under the module's name: other modules have a Validator of their own.
ENGINE_ASSET_AS(Zarvo::Meta::GameCore::Validator, "GameCore.Validator")
