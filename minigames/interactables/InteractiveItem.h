#pragma once

#include "engine/core/Ref.h"
#include "minigames/interactables/InteractableObject.h"

namespace Game {

class SelectionHandler;

// An item that follows the finger only while the player holds it, that is while the press that began on
// its selection handler's collider lasts. Without a handler it never moves.
class InteractiveItem : public InteractableObject {
public:
    static void Reflect(Engine::TypeBuilder<InteractiveItem>& builder);

    bool IsCanMove() const override;

    Engine::Ref<SelectionHandler> m_selectionHandler;
};

}  // namespace Game
