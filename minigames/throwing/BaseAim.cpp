/*
 * Switches the aim's object on and off; the base Show ignores the throw's values, so only
 * overrides can use them.
 */
#include "minigames/throwing/BaseAim.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace Game {

void BaseAim::Reflect(Engine::TypeBuilder<BaseAim>&) {}

void BaseAim::Hide() { gameObject().SetActive(false); }

void BaseAim::Show(Engine::Vector3, Engine::Vector3, float, float) { gameObject().SetActive(true); }

}  // namespace Game

ENGINE_COMPONENT(Game::BaseAim)
