#include "game_flow/Validator.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::GameCore {

void Validator::Reflect(Engine::TypeBuilder<Validator>& builder) { builder.Base<Core::ModuleShowValidator>(); }

bool Validator::CanShow(const std::shared_ptr<Core::BaseModule::AbstractArgs>& /*args*/) { return true; }

}  // namespace Zarvo::Meta::GameCore

ENGINE_ASSET(Zarvo::Meta::GameCore::Validator)
