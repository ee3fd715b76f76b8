/*
 * Adds no fields or behaviour of its own; Reflect only names Module as base.
 */
#include "boot/StartScreenModule.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void StartScreenModule::Reflect(Engine::TypeBuilder<StartScreenModule>& builder) {
    builder.Base<Zarvo::Meta::Core::Module>();
}

}  // namespace Game

ENGINE_COMPONENT(Game::StartScreenModule)
