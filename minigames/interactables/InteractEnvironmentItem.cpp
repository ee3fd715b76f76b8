/*
 * Exposes Interaction to reflection by name; the method is virtual, so the registered pointer
 * reaches a subclass's override.
 */
#include "minigames/interactables/InteractEnvironmentItem.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void InteractEnvironmentItem::Reflect(Engine::TypeBuilder<InteractEnvironmentItem>& builder) {
    builder.Method("Interaction", &InteractEnvironmentItem::Interaction);
}

}  // namespace Game

ENGINE_COMPONENT(Game::InteractEnvironmentItem)
