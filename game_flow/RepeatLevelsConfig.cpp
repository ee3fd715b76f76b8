/*
 * Gives the repeat strategies a shared injection sequence, with an Init hook that does nothing
 * unless a strategy overrides it.
 */
#include "game_flow/RepeatLevelsConfig.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void RepeatLevelsConfig::Reflect(Engine::TypeBuilder<RepeatLevelsConfig>& builder) { builder.Base<RemoteConfig>(); }

void RepeatLevelsConfig::Inject(Engine::DiContainer& container) {
    // Remote values go in before Init, so an override sees the fields as they will be used.
    ApplyRemoteValues(container);
    Init(container);
}

void RepeatLevelsConfig::Init(Engine::DiContainer&) {}

}  // namespace Game

ENGINE_ASSET(Game::RepeatLevelsConfig)
