/*
 * Lets the inherited drag step run only while the selection handler reports the item as selected.
 */
#include "minigames/interactables/InteractiveItem.h"

#include "engine/reflect/TypeBuilder.h"
#include "minigames/interactables/SelectionHandler.h"

namespace Game {

void InteractiveItem::Reflect(Engine::TypeBuilder<InteractiveItem>& builder) {
    builder.Base<InteractableObject>().Field("m_selectionHandler", &InteractiveItem::m_selectionHandler);
}

// Asked on each tick with a finger down, so losing the selection stops the item at the next tick.
bool InteractiveItem::IsCanMove() const {
    const SelectionHandler* handler = m_selectionHandler.Get();
    return handler && handler->IsSelected();
}

}  // namespace Game

ENGINE_COMPONENT(Game::InteractiveItem)
